/*
 * Gathers this level's kernels into one constant table, from which a kernel is picked by method,
 * channel group and sample type. The templates are only declared here, so each entry relies on an
 * explicit instantiation in its method's own file, and one without it fails to link. Every kernel
 * takes the same KernelArguments, which lets a single pointer type serve all methods.
 */
#include "resize/kernels.h"

namespace orb::ORB_LEVEL::resize {

// The header's extern declaration gives this constexpr object external linkage. Designators must
// keep the order of KernelTable's members, and entries that of DataType: index 3 is the signed
// 16-bit type, for which nearest reuses the uint16_t kernel. The cubicCn, cubicC1, lanczosCn and
// lanczosC1 groups have three entries, so index 3 would read past their end and must be ruled out
// beforehand.
constexpr KernelTable orbiResizeKernelTable = {
    .nearestC3 = {orbiResizeNearest<uint8_t, 3>, orbiResizeNearest<uint16_t, 3>,
                  orbiResizeNearest<float, 3>, orbiResizeNearest<uint16_t, 3>},
    .nearestC1 = {orbiResizeNearest<uint8_t, 1>, orbiResizeNearest<uint16_t, 1>,
                  orbiResizeNearest<float, 1>, orbiResizeNearest<uint16_t, 1>},
    .nearestC4 = {orbiResizeNearest<uint8_t, 4>, orbiResizeNearest<uint16_t, 4>,
                  orbiResizeNearest<float, 4>, orbiResizeNearest<uint16_t, 4>},
    .linearCn = {orbiResizeLinear<uint8_t, Cn>, orbiResizeLinear<uint16_t, Cn>,
                 orbiResizeLinear_32f<Cn>, orbiResizeLinear<int16_t, Cn>},
    .linearC1 = {orbiResizeLinear<uint8_t, C1>, orbiResizeLinear<uint16_t, C1>,
                 orbiResizeLinear_32f<C1>, orbiResizeLinear<int16_t, C1>},
    .cubicCn = {orbiResizeCubic<uint8_t, Cn>, orbiResizeCubic<uint16_t, Cn>,
                orbiResizeCubic<float, Cn>},
    .cubicC1 = {orbiResizeCubic<uint8_t, C1>, orbiResizeCubic<uint16_t, C1>,
                orbiResizeCubic<float, C1>},
    .cubicCoefCn = {orbiResizeCubicCoef<uint8_t, Cn>, orbiResizeCubicCoef<uint16_t, Cn>,
                    orbiResizeCubicCoef<float, Cn>, orbiResizeCubicCoef<int16_t, Cn>},
    .cubicCoefC1 = {orbiResizeCubicCoef<uint8_t, C1>, orbiResizeCubicCoef<uint16_t, C1>,
                    orbiResizeCubicCoef<float, C1>, orbiResizeCubicCoef<int16_t, C1>},
    .lanczosCn = {orbiResizeLanczos<uint8_t, Cn>, orbiResizeLanczos<uint16_t, Cn>,
                  orbiResizeLanczos<float, Cn>},
    .lanczosC1 = {orbiResizeLanczos<uint8_t, C1>, orbiResizeLanczos<uint16_t, C1>,
                  orbiResizeLanczos<float, C1>},
    .lanczosNoBorderCn = {orbiResizeLanczosNoBorder<uint8_t, Cn>,
                          orbiResizeLanczosNoBorder<uint16_t, Cn>,
                          orbiResizeLanczosNoBorder<float, Cn>,
                          orbiResizeLanczosNoBorder<int16_t, Cn>},
    .lanczosNoBorderC1 = {orbiResizeLanczosNoBorder<uint8_t, C1>,
                          orbiResizeLanczosNoBorder<uint16_t, C1>,
                          orbiResizeLanczosNoBorder<float, C1>,
                          orbiResizeLanczosNoBorder<int16_t, C1>},
};

}  // namespace orb::ORB_LEVEL::resize
