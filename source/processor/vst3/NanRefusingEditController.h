#pragma once

// Read ahead of the framework's VST3 client on every platform (cmake/Vst3Factory.cmake). The
// client's controller derives from the SDK's Vst::EditController; the macro at the end makes it
// derive from NanRefusingEditController instead, which keeps NaN out of the values and texts that
// the controller hands a host: the client's parameters would store a NaN (their clamp passes it),
// and the host would show it and send it back. Infinities and values past 0..1 are clamped by the
// client, as before.
#include "FrameworkVst3Sources.h"

#include <cmath>

JUCE_BEGIN_NO_SANITIZE ("vptr")

namespace Steinberg::Vst
{
    class NanRefusingEditController : public EditController
    {
    public:
        // A NaN leaves the parameter as it was.
        tresult PLUGIN_API setParamNormalized (ParamID tag, ParamValue value) override
        {
            if (std::isnan (value))
                return kInvalidArgument;

            return EditController::setParamNormalized (tag, value);
        }

        // A text that reads as NaN is not a value.
        tresult PLUGIN_API getParamValueByString (ParamID tag, TChar* string,
                                                  ParamValue& valueNormalized) override
        {
            auto value = valueNormalized;
            const auto result = EditController::getParamValueByString (tag, string, value);

            if (result == kResultTrue && std::isnan (value))
                return kResultFalse;

            valueNormalized = value;
            return result;
        }

        // NaN is written as the value the parameter holds.
        tresult PLUGIN_API getParamStringByValue (ParamID tag, ParamValue valueNormalized,
                                                  String128 string) override
        {
            if (std::isnan (valueNormalized))
                valueNormalized = getParamNormalized (tag);

            return EditController::getParamStringByValue (tag, valueNormalized, string);
        }
    };
} // namespace Steinberg::Vst

JUCE_END_NO_SANITIZE

#define EditController NanRefusingEditController
