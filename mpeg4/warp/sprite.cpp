// Warping a sprite into a block: where the block's samples lie in it, for each kind of warp.
#include "core/checks.h"
#include "core/precision.h"
#include "image/copy.h"
#include "mpeg4/motion/block_copies.h"
#include "mpeg4/warp/sampler.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

// What one coordinate of a block's position depends on.
struct Placement {
  int block, sprite, vop;
};

// How the two kinds of plane differ. `shift` is added to the record's affine shift.
struct Luma {
  static constexpr int planes = 1, macroblockSide = 16, shift = 0;
  static constexpr auto copyMacroblock = mpeg4::orbiCopy16x16HP_8u_C1R;

  static const OrbiRoiRect& sprite(const WarpRecord& warp) { return warp.sprite; }

  static Term translation(const WarpAxis& axis, int vop) { return axis.origin - 16 * Term(vop); }

  // Where a sample is in the VOP, in 2^-shift luma samples.
  static int64_t inVop(Placement at) { return int64_t(at.block) - at.vop; }

  // The position of the VOP's origin, as a multiple of 2^-shift.
  static Term affineOrigin(const WarpAxis& axis) { return axis.origin; }

  static Perspective perspectiveFrom(const WarpRecord& warp, double x, double y) {
    Perspective map = warp.perspective;
    for (LinearForm* form : {&map.x, &map.y, &map.denominator}) form->constant = form->at(x, y);
    return map;
  }
};

// A chroma sample sits in the middle of four luma samples, and its position is half of theirs.
struct Chroma {
  static constexpr int planes = 2, macroblockSide = 8, shift = 2;
  static constexpr auto copyMacroblock = mpeg4::orbiCopy8x8HP_8u_C1R;

  static const OrbiRoiRect& sprite(const WarpRecord& warp) { return warp.chromaSprite; }

  static Term translation(const WarpAxis& axis, int vop) {
    return axis.chromaOrigin - 16 * Term(vop / 2);
  }

  static int64_t inVop(Placement at) { return 4 * int64_t(at.block) - 2 * int64_t(at.vop) + 1; }

  static Term affineOrigin(const WarpAxis& axis) { return 2 * (axis.origin - 8); }

  static Perspective perspectiveFrom(const WarpRecord& warp, double x, double y) {
    const LinearForm& below = warp.perspective.denominator;
    const double g = below.perColumn, h = below.perRow, constant = below.constant;
    const double s = 2 << warp.accuracy, k = s * (2 * constant + g * x + h * y);
    const auto numerator = [&](const LinearForm& luma) {
      return LinearForm{8 * luma.perColumn - 4 * s * g, 8 * luma.perRow - 4 * s * h,
                        2 * luma.perColumn * x + 2 * luma.perRow * y + 4 * luma.constant - k};
    };
    return {numerator(warp.perspective.x),
            numerator(warp.perspective.y),
            {16 * g, 16 * h, 4 * (g * x + h * y) + 8 * constant}};
  }
};

// Whether `count` samples from `position` on, with the one more that a fraction needs, are inside.
bool liesInside(int64_t position, int count, int last) {
  return position >= 0 && ((position + fractionMask) >> fractionBits) + count - 1 <= last;
}

// The block starts at position (u, v). At whole and half samples the bilinear rule is that of the
// block copies, which are faster.
template <class Plane>
void orbiWarpTranslate(const SpriteSampler<Plane::planes>& sampler, int64_t u, int64_t v,
                       int rounding) {
  constexpr int whole = 1 << fractionBits, half = whole / 2;
  const auto [width, height] = sampler.size;
  const bool isMacroblock = width == Plane::macroblockSide && height == Plane::macroblockSide;
  if ((u | v) % (isMacroblock ? half : whole) != 0 || !liesInside(u, width, sampler.lastColumn) ||
      !liesInside(v, height, sampler.lastRow))
    return orbiWarpAffine(sampler, {{Term(u), whole, 0}, {Term(v), 0, whole}, 0, 0});

  for (int i = 0; i < Plane::planes; ++i) {
    const Source src = sampler.sprites[i].movedBy(ptrdiff_t(u / whole), ptrdiff_t(v / whole));
    const Target dst = sampler.blocks[i];
    const int acc = int((u / half & 1) + 2 * (v / half & 1));
    if (isMacroblock)
      Plane::copyMacroblock(src.first, int(src.step), dst.first, int(dst.step), acc, rounding);
    else image::orbiCopy_8u_C1R(src.first, int(src.step), dst.first, int(dst.step), sampler.size);
  }
}

template <class Plane>
AffineMap affineMap(const WarpRecord& warp, Placement x, Placement y) {
  const int shift = warp.shift + Plane::shift;
  const auto along = [&](const WarpAxis& axis, int sprite) {
    const Term origin = (Plane::affineOrigin(axis) << warp.shift) - (16 * Term(sprite) << shift);
    const Term offset = Plane::inVop(x) * axis.perColumn + Plane::inVop(y) * axis.perRow;
    return AffineAxis{origin + offset + (warp.affineRounder() << Plane::shift),
                      axis.perColumn << Plane::shift, axis.perRow << Plane::shift};
  };
  return {along(warp.x, x.sprite), along(warp.y, y.sprite), shift, warp.gridShift()};
}

// `sampler` comes with its planes set.
template <class Plane>
OrbStatus warpBlock(SpriteSampler<Plane::planes> sampler, const OrbiRoiRect* block,
                    const OrbiWarpSpec_MPEG4* pSpec) {
  const WarpRecord* record = warpIn(pSpec);
  if (!record) return orbStatusContextMismatch;
  if (!block) return orbStatusNullPointer;
  sampler.size = {block->width, block->height};
  if (isEmpty(sampler.size)) return orbStatusNoError;

  const WarpRecord& warp = *record;
  const OrbiRoiRect& sprite = Plane::sprite(warp);
  const int rounding = warp.points > 0 && warp.rounding;
  sampler.lastColumn = sprite.width - 1;
  sampler.lastRow = sprite.height - 1;
  sampler.rounder = 128 - (rounding << warp.gridShift());

  const Placement x = {block->x, sprite.x, warp.vopX}, y = {block->y, sprite.y, warp.vopY};
  if (warp.points < 2) {
    const auto start = [&](const WarpAxis& axis, Placement at) {
      return int64_t(16 * (Term(at.block) - at.sprite) +
                     (warp.points ? Plane::translation(axis, at.vop) : 0));
    };
    orbiWarpTranslate<Plane>(sampler, start(warp.x, x), start(warp.y, y), rounding);
  } else if (warp.points < 4) {
    orbiWarpAffine(sampler, affineMap<Plane>(warp, x, y));
  } else {
    const DoublePrecision precision;
    orbiWarpPerspective(
        sampler, Plane::perspectiveFrom(warp, double(Plane::inVop(x)), double(Plane::inVop(y))),
        warp.gridShift(), sprite);
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiWarpLuma_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                    const OrbiRoiRect* pDstRect, const OrbiWarpSpec_MPEG4* pSpec) {
  if (anyNull(pSpec, pSrc, pDst)) return orbStatusNullPointer;
  return warpBlock<Luma>({{{pSrc, srcStep}}, {{pDst, dstStep}}}, pDstRect, pSpec);
}

OrbStatus orbiWarpChroma_MPEG4_8u_P2R(const uint8_t* pSrcCb, int srcCbStep, const uint8_t* pSrcCr,
                                      int srcCrStep, uint8_t* pDstCb, int dstCbStep,
                                      uint8_t* pDstCr, int dstCrStep, const OrbiRoiRect* pDstRect,
                                      const OrbiWarpSpec_MPEG4* pSpec) {
  if (anyNull(pSpec, pSrcCb, pDstCb, pSrcCr, pDstCr)) return orbStatusNullPointer;
  return warpBlock<Chroma>(
      {{{pSrcCb, srcCbStep}, {pSrcCr, srcCrStep}}, {{pDstCb, dstCbStep}, {pDstCr, dstCrStep}}},
      pDstRect, pSpec);
}

}  // namespace orb::ORB_LEVEL::mpeg4
