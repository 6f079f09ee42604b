#pragma once
// The settings every result view test starts from: defaults, one item set,
// full paths as names, no thumbnails, the data information in its own field.
#include "app/IniMng.h"
#include "app/ProgramDir.h"

#include <QTemporaryDir>

inline void resultViewDefaults()
{
    IniMng *ini = IniMng::instance();
    ini->setDefaults();
    ini->setInt(COMP_TYPE, 1);
    ini->setInt(VIEW_NODE_NAME, 1);
    ini->setBool(VIEW_THUMBNAIL, false);
    ini->setBool(ALWAYS_VIEW_DATA_INFO, true);
}

// The folder and group views: every group sampled whole (type 3 for every
// view number), one dust folder for every drive.
inline void folderViewDefaults()
{
    resultViewDefaults();
    IniMng *ini = IniMng::instance();
    ini->setInt(GRP_SIM_TYPE, 3);
    ini->setInt(GRP_SIM_TYPE_DEF, 3);
    ini->setIntList(GRP_SIM_TYPE_LIST, {3, 3, 3, 3, 3, 3});
    ini->setBool(B_UNION_DUST, true);
}

// A data folder and the dust folder the settings name (one of the program's
// own), in a temporary folder.
struct DustFixture
{
    QTemporaryDir dir;
    QString root = dir.path() + "/data";
    QString dust = dir.path() + "/dust";
    DustFixture()
    {
        prepareProgramDir(dust);
        IniMng::instance()->setString(DUST_PATH, dust);
    }
};
