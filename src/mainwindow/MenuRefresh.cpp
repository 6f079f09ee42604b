/*
 * Brings menu entries and toolbar buttons into line with the stored settings and the current mode.
 * refresh() switches entries on or off by mode code and rewrites the texts that show a setting's
 * value, while applyChecks() sets the check marks and stores a default for choices held as 0. Both
 * work on the actions of MainMenus and on the optional button menus of MainToolBars, and read
 * their values from IniMng. Values are read at the time of the call, so a changed setting shows
 * only after the next one.
 */
#include "mainwindow/MenuRefresh.h"

#include "app/IniMng.h"
#include "bin/BinGroupRead.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolBars.h"
#include "mainwindow/RecentFiles.h"
#include "core/ItemReader.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

// The window's texts, in its translation context.
struct WindowText {
    Q_DECLARE_TR_FUNCTIONS(MWKivoBase)
};

// Filled by position in modeEnabling(), so adding or moving a field means changing each brace list
// there. folderKinds governs similarity types 1 to 5, fileKinds types 6 and 7.
struct ModeEnabling {
    int zip, folderKinds, fileKinds, simFilter, featureType, limits, fileView; // 1 on, 0 off, -1 unchanged
};

// Code 17, for example, turns on zip, types 1 to 5, the similarity filter, the feature type and
// the file view, and turns off types 6 and 7 and the limits. For an unlisted code *out is not
// written, so the caller must test the result before reading it.
bool modeEnabling(int code, ModeEnabling *out)
{
    switch (code) {
    case 1:
        *out = {0, 0, 1, 1, 0, 0, 0};
        return true;
    case 2:
    case 3:
        *out = {0, 1, 0, 1, 0, 0, 1};
        return true;
    case 17:
        *out = {1, 1, 0, 1, 1, 0, 1};
        return true;
    case 4:
    case 13:
        *out = {0, -1, -1, 0, 0, 1, 0};
        return true;
    case 5:
    case 6:
    case 14:
    case 15:
        *out = {0, -1, -1, 0, 0, 1, 1};
        return true;
    case 19:
        *out = {1, -1, -1, 0, 1, 1, 1};
        return true;
    case 16:
        *out = {0, -1, -1, 0, 0, 0, -1};
        return true;
    default:
        return false;
    }
}

void enable(QAction *action, int state)
{
    if (state >= 0)
        action->setEnabled(state == 1);
}

// The status tip set by the registry is not touched, so it keeps the general description while
// text and tool tip carry the current value.
void setTexts(QAction *action, const QString &text, const QString &tip)
{
    action->setText(text);
    action->setToolTip(tip);
}

void refreshLevelFilters(MainMenus &m)
{
    const char *const texts[][2] = {
        {QT_TRANSLATE_NOOP("MWKivoBase", "Equal (Lv==%1)"), QT_TRANSLATE_NOOP("MWKivoBase", "Only equal level %1")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Not Equal (Lv!=%1)"),
         QT_TRANSLATE_NOOP("MWKivoBase", "Only not equal level %1")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Over (Lv>=%1)"), QT_TRANSLATE_NOOP("MWKivoBase", "Only over level %1")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Under (Lv<=%1)"), QT_TRANSLATE_NOOP("MWKivoBase", "Only under level %1")},
    };
    const int edge = IniMng::getInt(VIEW_EDGE_FILTER_LEVEL_VAL);
    const int node = IniMng::getInt(VIEW_NODE_FILTER_LEVEL_VAL);
    // Row i belongs to entry i + 1, as entry 0 of both lists has no threshold in its text. With an
    // edge threshold of 3, entry 1 reads "Equal (Lv==3)".
    for (int i = 0; i < 4; ++i) {
        setTexts(m.lEdgeFilter.at(i + 1), WindowText::tr(texts[i][0]).arg(edge), WindowText::tr(texts[i][1]).arg(edge));
        setTexts(m.lNodeFilter.at(i + 1), WindowText::tr(texts[i][0]).arg(node), WindowText::tr(texts[i][1]).arg(node));
    }
    const QString change = WindowText::tr("Change Threshold from %1 to ...");
    setTexts(m.command("VIEW_EDGE_FILTER_THRESHOLD"), WindowText::tr("Threshoold ... (%1)").arg(edge), change.arg(edge));
    setTexts(m.command("VIEW_NODE_FILTER_THRESHOLD"), WindowText::tr("Threshold ... (%1)").arg(node), change.arg(node));
}

void refreshNodeComp(MainMenus &m)
{
    // text, tip, ascending order words, descending order words
    const char *const rows[][2] = {
        {QT_TRANSLATE_NOOP("MWKivoBase", "Path (abc, xyz)"), QT_TRANSLATE_NOOP("MWKivoBase", "Path (xyz, abc)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Name (abc, xyz)"), QT_TRANSLATE_NOOP("MWKivoBase", "Name (xyz, abc)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Level (small, big)"), QT_TRANSLATE_NOOP("MWKivoBase", "Level (big, small)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Date (old, new)"), QT_TRANSLATE_NOOP("MWKivoBase", "Date (new, old)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Size (small, big)"), QT_TRANSLATE_NOOP("MWKivoBase", "Size (big, small)")},
    };
    const char *const tips[][2] = {
        {QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File Path (abc, xyz)"),
         QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File Path (xyz, abc)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File Name (abc, xyz)"),
         QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File Name (xyz, abc)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Node Level (small, big)"),
         QT_TRANSLATE_NOOP("MWKivoBase", "Node Level (big, small)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File timestump (old, new)"),
         QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File timestump (new, old)")},
        {QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File size (small, big)"),
         QT_TRANSLATE_NOOP("MWKivoBase", "Dir/File size (big, small)")},
    };
    // Picks the column in both tables: 0 for the normal order, 1 for the inverse. The table rows
    // must stay in the order of lNodeComp.
    const int order = IniMng::getBool(VIEW_NODE_COMP_INV_ORDER) ? 1 : 0;
    for (int i = 0; i < 5; ++i)
        setTexts(m.lNodeComp.at(i), WindowText::tr(rows[i][order]), WindowText::tr(tips[i][order]));
}

void refreshViewColumns(MainMenus &m)
{
    // Position i here must be the setting of lViewColumn entry i, or a column would show another
    // one's state.
    const int keys[] = {VIEW_COL_THUMB_A, VIEW_COL_NAME_A, VIEW_COL_LEVEL_A, VIEW_COL_THUMB_B,
                        VIEW_COL_NAME_B,  VIEW_COL_LEVEL_B, VIEW_COL_SIM_VAL, VIEW_COL_SIM_LV};
    // The toggled(bool) entries run their column slot when the check changes.
    for (int i = 0; i < 8; ++i)
        m.lViewColumn.at(i)->setChecked(IniMng::getBool(keys[i]));
    const bool thumb = IniMng::getBool(VIEW_THUMBNAIL);
    m.command("EDIT_RE_THUMB")->setEnabled(thumb);
    m.command("VIEW_COL_THUMB_A")->setEnabled(thumb);
    m.command("VIEW_COL_THUMB_B")->setEnabled(thumb);
}

int megabytes(int key)
{
    // Shifting by 20 bits divides by 1048576 and rounds down, so 2147483648 bytes show as 2048 and
    // 1572864 as 1.
    return int(IniMng::getUInt64(key) >> 20);
}

void refreshOptions(MainMenus &m)
{
    m.command("OPT_NE_MAX")->setText(WindowText::tr("Num of NE Max ... (%1)").arg(IniMng::getInt(NE_MAX)));
    m.command("OPT_APP_SIZE")->setText(WindowText::tr("Max App Size [MB] ... (%1)").arg(megabytes(APP_MAX_SIZE)));
    m.command("OPT_CACHE_APP_SIZE")->setText(WindowText::tr("Cache App Size [MB] ... (%1)").arg(megabytes(CACHE_APP_MAX_SIZE)));
    m.command("OPT_CACHE_BLOCK_NUM")->setText(WindowText::tr("Cache Block Num ... (%1)").arg(IniMng::getInt(N_CACHE_BLOCK)));
    m.command("OPT_N_THREAD")->setText(WindowText::tr("Num Thread ... (%1)").arg(IniMng::getInt(N_THREAD)));
}

void refreshRecent(MainMenus &m)
{
    const QStringList shown =
        RecentFiles::shownPaths(IniMng::getStringList(RECENT_FILE_LIST), IniMng::getInt(RECENT_FILE_MAX));
    // All entries are visited, not just the used ones. Past the end of the list value() gives an
    // empty string, which replaces a path shown earlier.
    for (int i = 0; i < m.lRecent.size(); ++i)
        RecentFiles::showEntry(m.lRecent.at(i), shown.value(i));
    m.command("FILE_CLEAR_RECENT")->setVisible(!shown.isEmpty());
}

void checkSimType(MainMenus &m, MainToolBars &bars)
{
    // A stored type outside the list gives null, and then both the check and the button title stay
    // as they are.
    QAction *entry = m.lSimType.value(IniMng::getInt(VIEW_SIM_TYPE));
    if (!entry)
        return;
    entry->setChecked(true);
    if (bars.menuViewSimType)
        bars.menuViewSimType->setTitle(entry->text());
}

// A stored 0 in a choice setting means its first (or, for the names, its
// second) entry; the replacement is stored.
int choiceValue(int key, int zeroMeans)
{
    int value = IniMng::getInt(key);
    // Only 0 is replaced. With zeroMeans 2, a stored 0 is written back as 2 and the caller checks
    // position 1. Other values pass unchanged, even those outside the list, which check() ignores.
    if (value == 0) {
        value = zeroMeans;
        IniMng::instance()->setInt(key, value);
    }
    return value;
}

void check(const QList<QAction *> &entries, int position)
{
    if (QAction *entry = entries.value(position))
        entry->setChecked(true);
}

} // namespace

namespace MenuRefresh {

QString limitText(double value)
{
    // Six significant digits without trailing zeros: 0.5 gives "0.5" and 0.12345678 gives
    // "0.123457".
    return QString::number(value, 'g', 6);
}

void enableByMode(MainMenus &m, MainToolBars &bars, int code)
{
    ModeEnabling e;
    // An unlisted code leaves every entry in its present state.
    if (!modeEnabling(code, &e))
        return;
    enable(m.command("EDIT_NODE_ZIP"), e.zip);
    // Entry 0 is left alone in every mode.
    for (int i = 1; i <= 5; ++i)
        enable(m.lSimType.at(i), e.folderKinds);
    enable(m.lSimType.at(6), e.fileKinds);
    enable(m.lSimType.at(7), e.fileKinds);
    enable(m.menuSimFilter->menuAction(), e.simFilter);
    if (bars.menuViewSimType)
        enable(bars.menuViewSimType->menuAction(), e.simFilter);
    enable(m.menuFeatureType->menuAction(), e.featureType);
    enable(m.command("VIEW_SIM_VAL_LIMIT_VIEW"), e.limits);
    enable(m.command("VIEW_SIM_VAL_LIMIT_EDGE"), e.limits);
    enable(m.command("WIN_FILE_VIEW"), e.fileView);
}

// An empty title keeps the mode button's present one. The button menus can be null, so they are
// tested before use.
void refresh(MainMenus &m, MainToolBars &bars, int code, const QString &title)
{
    m.menuEdit->menuAction()->setEnabled(true);
    m.menuView->menuAction()->setEnabled(true);
    if (bars.menuMatchMode && !title.isEmpty())
        bars.menuMatchMode->setTitle(title);
    enableByMode(m, bars, code);
    checkSimType(m, bars);
    refreshRecent(m);

    const QString view = limitText(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW));
    const QString edge = limitText(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE));
    setTexts(m.command("VIEW_SIM_VAL_LIMIT_VIEW"), WindowText::tr("Sim Value Limit View ... (%1)").arg(view),
             WindowText::tr("Set low sim value to view, change from %1 to ...").arg(view));
    setTexts(m.command("VIEW_SIM_VAL_LIMIT_EDGE"), WindowText::tr("Sim Value Limit Edge ... (%1)").arg(edge),
             WindowText::tr("Set low sim value to new edge, change from %1 to ...").arg(edge));
    refreshLevelFilters(m);
    const int limit = IniMng::getInt(VIEW_LIMIT_EDGE);
    // Only a positive limit appears as a number: 100 gives "Edge Num Limit (100)", -1 gives "Edge
    // Num Limit (inf)".
    m.menuEdgeLimit->setTitle(limit > 0 ? WindowText::tr("Edge Num Limit (%1)").arg(limit) : WindowText::tr("Edge Num Limit (inf)"));
    refreshNodeComp(m);
    refreshViewColumns(m);
    m.menuThumbSize->setTitle(WindowText::tr("Thumbnail Size (%1x%2)")
                                  .arg(IniMng::getInt(VIEW_THUMBNAIL_SIZE_W))
                                  .arg(IniMng::getInt(VIEW_THUMBNAIL_SIZE_H)));
    refreshOptions(m);
}

// The commands checked by name here listen to triggered, which setChecked() does not emit, so
// restoring their marks does not run their slots.
void applyChecks(MainMenus &m, MainToolBars &bars)
{
    m.command("EDIT_RENODE_REPAIR")->setChecked(IniMng::getBool(B_RENODE_REPAIR));
    m.command("VIEW_NODE_COMP_INVERSE")->setChecked(IniMng::getBool(VIEW_NODE_COMP_INV_ORDER));
    // Stored choices count from 1 and list positions from 0, hence the - 1 here and in the similar
    // calls below.
    check(m.lNodeComp, choiceValue(VIEW_NODE_COMP, 1) - 1);
    check(m.lNodeName, choiceValue(VIEW_NODE_NAME, 2) - 1);
    checkSimType(m, bars);
    // the type the group searches really use: an unknown stored one is BOUND2
    check(m.lFeatureType, ItemReader::groupSampling(nullptr) - 1);
    check(m.lNodeFilter, choiceValue(VIEW_NODE_FILTER_LEVEL_ENUM, 1) - 1);
    check(m.lEdgeFilter, choiceValue(VIEW_EDGE_FILTER_LEVEL_ENUM, 1) - 1);

    const int limit = IniMng::getInt(VIEW_LIMIT_EDGE);
    int limitEntry = m.lEdgeLimit.size() - 1; // Custom...
    if (limit == -1) {
        limitEntry = 0;
    } else {
        // Needs the five preset keys to have consecutive values. If VIEW_LIMIT_EDGE3 holds the
        // limit, entry 3 is checked; when two presets are equal, the first wins.
        for (int key = VIEW_LIMIT_EDGE1; key <= VIEW_LIMIT_EDGE5; ++key) {
            if (IniMng::getInt(key) == limit) {
                limitEntry = key - VIEW_LIMIT_EDGE1 + 1;
                break;
            }
        }
    }
    check(m.lEdgeLimit, limitEntry);

    const bool thumb = IniMng::getBool(VIEW_THUMBNAIL);
    m.command("EDIT_RE_THUMB")->setEnabled(thumb);
    m.command("VIEW_THUMBNAIL")->setChecked(thumb);
    const int w = IniMng::getInt(VIEW_THUMBNAIL_SIZE_W);
    // A preset holds a single side length, so only a square size can be compared with them.
    if (w == IniMng::getInt(VIEW_THUMBNAIL_SIZE_H)) {
        int sizeEntry = 3; // Custom Size ...
        for (int i = 0; i < 3; ++i) {
            // Adding i to the first key relies on the three size keys following one another.
            if (IniMng::getInt(VIEW_THUMBNAIL_SIZE1 + i) == w) {
                sizeEntry = i;
                break;
            }
        }
        check(m.lThumbSize, sizeEntry);
    }
    m.command("VIEW_INFO")->setChecked(IniMng::getBool(ALWAYS_VIEW_DATA_INFO));
    m.command("OPT_UNION_DUST")->setChecked(IniMng::getBool(B_UNION_DUST));
    m.command("OPT_LIMIT_MEM")->setChecked(IniMng::getBool(B_LIMIT_MEM));
    m.command("OPT_CACHE_MEM")->setChecked(IniMng::getBool(B_CACHE_MEM));
    m.command("OPT_AUTO_RESIZE_RC")->setChecked(IniMng::getBool(OPT_AUTO_RESIZE_RC));
}

} // namespace MenuRefresh
