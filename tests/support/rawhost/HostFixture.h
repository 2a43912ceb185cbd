#pragma once

#include "ModuleUnderTest.h"
#include "PluginInstance.h"

#include <gtest/gtest.h>

#include <memory>

// A loaded module and one instance of the effect, made afresh for every test.
class HostFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module.getFactory(), nullptr) << "the module did not load";
        instance = std::make_unique<PluginInstance> (*module.getFactory());
        ASSERT_TRUE (instance->isValid());
    }

    void TearDown() override { instance.reset(); }

    ModuleUnderTest module;
    std::unique_ptr<PluginInstance> instance;
};
