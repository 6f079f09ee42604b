#include "bin/DataBinLegacyAccess.h"

#include "bin/DataBin.h"

namespace {

// Member pointers formed through a derived class may be applied to any
// object of the base.
class Access : public DataBin
{
public:
    static DataBinLegacyAccess of(DataBin &d)
    {
        return {&(d.*(&Access::mutexSub)), &(d.*(&Access::mFN))};
    }

private:
    Access() = delete;
};

} // namespace

DataBinLegacyAccess DataBinLegacyAccess::of(Data &data)
{
    if (auto *bytes = dynamic_cast<DataBin *>(&data))
        return Access::of(*bytes);
    return {};
}
