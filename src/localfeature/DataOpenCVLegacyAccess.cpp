#include "localfeature/DataOpenCVLegacyAccess.h"

#include "core/DataModeBase.h"

namespace {

// Member pointers formed through a derived class may be applied to any
// object of the base; the call still dispatches to the mode's override.
class Opener : public DataModeBase
{
public:
    static QMutex &mutexOf(DataModeBase &d) { return d.*(&Opener::mutexSub); }
    static void index(DataModeBase &d, Node *item) { (d.*(&Opener::indexNewItem_unlock))(item); }

private:
    Opener() = delete;
};

} // namespace

QMutex &DataOpenCVLegacyAccess::mutexOf(DataModeBase &data)
{
    return Opener::mutexOf(data);
}

void DataOpenCVLegacyAccess::indexItem(DataModeBase &data, Node *item)
{
    Opener::index(data, item);
}
