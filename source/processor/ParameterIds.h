#pragma once

// The parameters' IDs. The host and every saved state name the parameters by these strings, so
// they never change; code refers to them by these names.
namespace ParameterIds
{
    inline constexpr const char* drive = "dissl";
    inline constexpr const char* input = "amp";
    inline constexpr const char* output = "make";
    inline constexpr const char* fm = "d3";
    inline constexpr const char* algo = "button";
    inline constexpr const char* bypass = "bypass";

    // All six, in host order.
    inline constexpr const char* all[] = { drive, input, output, fm, algo, bypass };
} // namespace ParameterIds
