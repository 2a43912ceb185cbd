#pragma once

#include "PluginInstance.h"
#include "Vst3Module.h"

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

    Vst3Module module { Vst3Module::pathFromEnvironment() };
    std::unique_ptr<PluginInstance> instance;
};
