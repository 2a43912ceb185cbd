#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The framework's VST3 client ends every state it saves with a trailer of its own, which holds the
// host's bypass: [int64 0][private tree][uint64 the tree's size]["JUCEPrivateData"]. When a state
// comes back, it reads that trailer without any check: a size that does not fit inside the state
// sends it far outside the state, and a private tree nested deep enough exhausts the stack of its
// recursive reader. So a state from outside reaches the framework only in the form given here.
class FrameworkStateTrailer
{
public:
    // The marker at the very end, which is also the type of the private tree.
    static constexpr char marker[] = "JUCEPrivateData";
    static constexpr size_t markerSize = sizeof (marker) - 1;

    // The zero, the size and the marker around the private tree.
    static constexpr size_t frameSize = 8 + 8 + markerSize;

    // What to hand the framework for a state that came from outside. A trailer that fits inside the
    // state keeps its place, holding only the host's bypass, as the framework would take it from the
    // private tree, which is read here with the bounded reader; one with an empty private tree stays
    // empty. A state without a trailer, or whose trailer does not fit, is handed on whole, followed by
    // an empty trailer, so that the framework passes it all to the processor and reads nothing itself.
    static std::vector<uint8_t> forFramework (std::vector<uint8_t> state);

private:
    // Where the private tree lies in a state whose trailer fits: it starts at privateStart and is
    // privateSize long, after the processor's part and the zero.
    struct Trailer
    {
        size_t privateStart = 0, privateSize = 0;
    };

    static bool findTrailer (const std::vector<uint8_t>& state, Trailer& found);
    static std::vector<uint8_t> hostBypassTree (const uint8_t* privateTree, size_t size);
    static void appendTrailer (std::vector<uint8_t>& bytes, const std::vector<uint8_t>& privateTree);
};
