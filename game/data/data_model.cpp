/*
 * Supplies the base row's Copy, which throws instead of returning null.
 */
#include "game/data/data_model.h"

#include <stdexcept>

namespace motoway {

std::unique_ptr<DataModel> DataModel::Copy() const {
    throw std::logic_error("DataModel::Copy is not implemented for table rows");
}

} // namespace motoway
