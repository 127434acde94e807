// From coefficients to samples, and from samples to pixels.
#pragma once

#include "examples/jpeg/frame.h"
#include "examples/picture.h"

namespace example {

// The coefficients from the zigzag index `zigzagEnd` on are zero.
void transformBlock(const int16_t* block, int zigzagEnd, Component& component, int column, int row);

// Transforms the coefficients that a component has kept, if any.
void transformComponent(Component& component);

// `picture` has the frame's size.
void convertToPixels(const Frame& frame, Picture& picture);

}  // namespace example
