/*
 * Lists the JPEG functions for export and pins the sizes of the Huffman spec and state. The first
 * group pairs a public name with a function of another name in orb::jpeg, while the rest give a
 * function's own name and the namespace `jpeg`. A renamed function must therefore be renamed here
 * as well.
 */
#include "core/entry.h"
#include "jpeg/entropy/huffman_records.h"
#include "orb/jpeg.h"

ORB_EXPORT_AS(orbiDecodeHuffmanSpecGetBufSize_JPEG_8u, orb::jpeg::reportSpecSize);
ORB_EXPORT_AS(orbiDecodeHuffmanSpecInit_JPEG_8u, orb::jpeg::buildSpec);
ORB_EXPORT_AS(orbiDecodeHuffmanStateGetBufSize_JPEG_8u, orb::jpeg::reportStateSize);
ORB_EXPORT_AS(orbiDecodeHuffmanStateInit_JPEG_8u, orb::jpeg::resetState);

// The progressive decoders among these are defined inside the namespace that ORB_LEVEL names, not
// directly in orb::jpeg like the four above.
ORB_EXPORT(jpeg, orbiDecodeHuffman8x8_JPEG_1u16s_C1);
ORB_EXPORT(jpeg, orbiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1);
ORB_EXPORT(jpeg, orbiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1);
ORB_EXPORT(jpeg, orbiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1);
ORB_EXPORT(jpeg, orbiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1);
ORB_EXPORT(jpeg, orbiDecodeHuffmanOne_JPEG_1u16s_C1);
ORB_EXPORT(jpeg, orbiDecodeHuffmanRow_JPEG_1u16s_C1P4);

ORB_EXPORT(jpeg, orbiDCT8x8Inv_16s_C1I);
ORB_EXPORT(jpeg, orbiDCT8x8Inv_2x2_16s_C1I);
ORB_EXPORT(jpeg, orbiDCT8x8Inv_4x4_16s_C1I);
ORB_EXPORT(jpeg, orbiDCT8x8Inv_16s8u_C1R);
ORB_EXPORT(jpeg, orbiZigzagInv8x8_16s_C1);
ORB_EXPORT(jpeg, orbiQuantInvTableInit_JPEG_8u16u);
ORB_EXPORT(jpeg, orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R);
ORB_EXPORT(jpeg, orbiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R);
ORB_EXPORT(jpeg, orbiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R);
ORB_EXPORT(jpeg, orbiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R);
ORB_EXPORT(jpeg, orbiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R);
ORB_EXPORT(jpeg, orbiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R);
ORB_EXPORT(jpeg, orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R);

ORB_EXPORT(jpeg, orbiReconstructPredFirstRow_JPEG_16s_C1);
ORB_EXPORT(jpeg, orbiReconstructPredRow_JPEG_16s_C1);
ORB_EXPORT(jpeg, orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1);
ORB_EXPORT(jpeg, orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1);
ORB_EXPORT(jpeg, orbiYCbCrToRGB_JPEG_8u_P3C3R);
ORB_EXPORT(jpeg, orbiYCbCrToBGR_JPEG_8u_P3C3R);
ORB_EXPORT(jpeg, orbiYCCKToCMYK_JPEG_8u_P4C4R);

// A change that alters the size of either record stops the build. One that only moves fields
// within the same total gets through.
static_assert(sizeof(OrbiDecodeHuffmanSpec) == 1644);
static_assert(sizeof(OrbiDecodeHuffmanState) == 24);
