#include "bin/DataBinLegacyAccess.h"

#include "bin/DataBinFile.h"
#include "bin/DataBinKeyed.h"

namespace {

// Member pointers formed through a derived class may be applied to any
// object of the base.
class FileAccess : public DataBinFile
{
public:
    static DataBinLegacyAccess of(DataBinFile &d)
    {
        return {&(d.*(&FileAccess::mutexSub)), &(d.*(&FileAccess::mFN))};
    }

private:
    FileAccess() = delete;
};

class KeyedAccess : public DataBinKeyed
{
public:
    static DataBinLegacyAccess of(DataBinKeyed &d)
    {
        return {&(d.*(&KeyedAccess::mutexSub)), &(d.*(&KeyedAccess::mFN))};
    }

private:
    KeyedAccess() = delete;
};

} // namespace

DataBinLegacyAccess DataBinLegacyAccess::of(Data &data)
{
    if (auto *f = dynamic_cast<DataBinFile *>(&data))
        return FileAccess::of(*f);
    if (auto *k = dynamic_cast<DataBinKeyed *>(&data))
        return KeyedAccess::of(*k);
    return {};
}
