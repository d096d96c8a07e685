/*
 * Turns the identity matrix into a brightening one through the constant terms of red, green and
 * blue.
 */
#include "platform/display/Filters.h"

namespace platform {

std::shared_ptr<ColorMatrixFilter> ColorMatrixFilter::brighten(double amount) {
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->matrix[4] = amount;
    filter->matrix[9] = amount;
    filter->matrix[14] = amount;
    return filter;
}

}  // namespace platform
