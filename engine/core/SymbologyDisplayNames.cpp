/*
 * Looks the flag up in SymbologyTable and returns its display name, or an empty view when nothing
 * matches.
 */
#include "core/SymbologyDisplayNames.h"

#include "core/SymbologyTable.h"

namespace vorlinde {

std::string_view SymbologyDisplayNames::nameOf(std::int32_t symbology) {
    const Symbology* entry = SymbologyTable::find(symbology);
    return entry ? entry->displayName : std::string_view();
}

}  // namespace vorlinde
