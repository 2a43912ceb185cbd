#include "FloorKernel.h"

#include "processor/VectorMath.h"

#if QEL_VECTOR_WIDTH == 8
namespace FloorAvx2
#else
namespace FloorSse2
#endif
{
    using namespace VectorMath;

    void sineThenTanh (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return tanh (sin (x)); });
    }

    void tanhThenSine (float* samples, int numSamples) noexcept
    {
        transform (samples, numSamples, [] (Vec x) { return sin (tanh (x)); });
    }
}
