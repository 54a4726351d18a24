// Whole-picture effects as plain pixel arithmetic, so that a picture gives the same result on every
// machine and every run.
#pragma once
#include <QImage>

namespace veltmark::userfunc::effects {

void emboss(QImage& picture, int direction, int depth);
void mosaic(QImage& picture, int tile);
void oilify(QImage& picture, int size);
void posterize(QImage& picture, int levels);
void solarize(QImage& picture, int threshold);
void sharpen(QImage& picture, int amount);
void soften(QImage& picture, int size);
void filter(QImage& picture, int number);
void gamma(QImage& picture, int gammaTimes100);
void intensity(QImage& picture, int amount);
void contrast(QImage& picture, int amount);
void clobber(QImage& picture, int lo, int hi);
inline constexpr int kFilters = 33;

}  // namespace veltmark::userfunc::effects
