/*
 * Keeps one replaceable factory and makes dialogs from it, or the shared ones while it is empty.
 */
#include "category/CategoryDialogs.h"

CategoryDialogs::~CategoryDialogs() = default;

namespace {

CategoryDialogsFactory &factoryRef()
{
    // Built on first use, so static initialisers elsewhere may set it.
    static CategoryDialogsFactory factory;
    return factory;
}

} // namespace

void setCategoryDialogsFactory(const CategoryDialogsFactory &factory)
{
    factoryRef() = factory;
}

std::unique_ptr<CategoryDialogs> makeCategoryDialogs()
{
    if (const CategoryDialogsFactory &factory = factoryRef())
        return factory();
    return makeSharedCategoryDialogs();
}
