#include "color/DataColorLegacyAccess.h"

#include "color/DataColor.h"

namespace {

// Member pointers formed through a derived class may be applied to any
// object of the base.
class Opener : public DataColor
{
public:
    static QMutex &mutexOf(DataColor &d) { return d.*(&Opener::mutexSub); }
    static KDTreeColor &treeOf(DataColor &d) { return d.*(&Opener::kdTree); }

private:
    Opener() = delete;
};

} // namespace

QMutex &DataColorLegacyAccess::mutexOf(DataColor &data)
{
    return Opener::mutexOf(data);
}

KDTreeColor &DataColorLegacyAccess::treeOf(DataColor &data)
{
    return Opener::treeOf(data);
}
