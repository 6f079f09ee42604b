/*
 * Holds the table of the window's plain commands and turns it into live QActions. The
 * CommandRegistry constructor walks the table once: for each row it makes a translated action
 * owned by the window, sets shortcut, checkable and enabled state from the row, and joins the
 * action to the window's slot through Qt's run-time meta-object. Action and slot signature are
 * then filed under the row's name, where action() and slotOf() find them. Slots are kept as
 * signature strings, so a handler the window lacks leaves its action unconnected instead of
 * failing to compile.
 */
#include "mainwindow/MenuCommands.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>


namespace {

using K = MenuCommand;

// Rows are filled by position: name, text, tip, slot, then kind, standard key and disabled, which
// fall back to Plain, UnknownKey and false. A row that needs a later field must also write the
// ones before it, which is why EDIT_UNDO spells out K::Plain. QT_TRANSLATE_NOOP only marks a text
// for the translation tools and leaves it unchanged. Names must be unique, because a second row of
// the same name would replace the first in the registry's hashes.
const QList<MenuCommand> kCommands = {
    // &Search and &MatchMode
    {"SEARCH_CONVERT", QT_TRANSLATE_NOOP("MWKivoBase", "Convert"), QT_TRANSLATE_NOOP("MWKivoBase", "Convert Data to Other Mode"), "slotSearchConvert()"},
    {"MODE_CONVERT", QT_TRANSLATE_NOOP("MWKivoBase", "Convert"), QT_TRANSLATE_NOOP("MWKivoBase", "Convert Data to Other Mode"), "slotModeConvert()"},
    {"EXIT", QT_TRANSLATE_NOOP("MWKivoBase", "E&xit"), QT_TRANSLATE_NOOP("MWKivoBase", "Exit the application"), "slotExit()", K::Plain, QKeySequence::Quit},
    // &File
    {"FILE_LOAD", QT_TRANSLATE_NOOP("MWKivoBase", "&Load"), QT_TRANSLATE_NOOP("MWKivoBase", "Open a data file"), "slotFileLoad()", K::Plain, QKeySequence::Open},
    {"FILE_SAVE", QT_TRANSLATE_NOOP("MWKivoBase", "&Save"), QT_TRANSLATE_NOOP("MWKivoBase", "Save the data"), "slotFileSave()", K::Plain, QKeySequence::Save},
    {"FILE_SAVE_AS_NAME", QT_TRANSLATE_NOOP("MWKivoBase", "Save As Name"), QT_TRANSLATE_NOOP("MWKivoBase", "Save the data As filename"), "slotFileSaveAsName()"},
    {"FILE_SAVE_AS_COMP", QT_TRANSLATE_NOOP("MWKivoBase", "Save As Comp"), QT_TRANSLATE_NOOP("MWKivoBase", "Save as complete data"), "slotFileSaveAsComp()"},
    {"FILE_SAVE_AS_USE_CACHE", QT_TRANSLATE_NOOP("MWKivoBase", "Save As Use Cache"), QT_TRANSLATE_NOOP("MWKivoBase", "Save as use cache data"),
     "slotFileSaveAsUseCache()"},
    {"FILE_CLEAR_RECENT", QT_TRANSLATE_NOOP("MWKivoBase", "Clear Recent Files"), QT_TRANSLATE_NOOP("MWKivoBase", "Clear recent files"), "slotFileClearRecentFiles()"},
    {"FILE_ADD", QT_TRANSLATE_NOOP("MWKivoBase", "&Add"), QT_TRANSLATE_NOOP("MWKivoBase", "Add data"), "slotFileAdd()"},
    {"FILE_CLEAR", QT_TRANSLATE_NOOP("MWKivoBase", "&Clear"), QT_TRANSLATE_NOOP("MWKivoBase", "Clear data this mode"), "slotFileClear()"},
    {"FILE_CLEAR_ALL", QT_TRANSLATE_NOOP("MWKivoBase", "Clear All"), QT_TRANSLATE_NOOP("MWKivoBase", "Clear data all mode"), "slotFileClearAll()"},
    {"FILE_CLEAR_CACHE", QT_TRANSLATE_NOOP("MWKivoBase", "Clear Cache"), QT_TRANSLATE_NOOP("MWKivoBase", "Clear cache data this mode"), "slotFileClearCache()"},
    {"FILE_CLEAR_CACHE_ALL", QT_TRANSLATE_NOOP("MWKivoBase", "Clear Cache All"), QT_TRANSLATE_NOOP("MWKivoBase", "Clear cache data all mode"),
     "slotFileClearCacheAll()"},
    {"FILE_SIM_RESULT", QT_TRANSLATE_NOOP("MWKivoBase", "Similar Result"), QT_TRANSLATE_NOOP("MWKivoBase", "Output Result file of this mode"), "slotFileSimResult()"},
    {"FILE_JUDGE_SIM", QT_TRANSLATE_NOOP("MWKivoBase", "Judge Similar"), QT_TRANSLATE_NOOP("MWKivoBase", "Input Result & Right & Simi, Output HISTGRAM"),
     "slotFileJudgeSim()"},
    // &Edit
    {"EDIT_UNDO", QT_TRANSLATE_NOOP("MWKivoBase", "Undo"), QT_TRANSLATE_NOOP("MWKivoBase", "Undo command"), "slotEditUndo()", K::Plain, QKeySequence::Undo, true},
    {"EDIT_REDO", QT_TRANSLATE_NOOP("MWKivoBase", "Redo"), QT_TRANSLATE_NOOP("MWKivoBase", "Redo command"), "slotEditRedo()", K::Plain, QKeySequence::Redo, true},
    {"EDIT_SELECT_ALL", QT_TRANSLATE_NOOP("MWKivoBase", "Select ALL"), QT_TRANSLATE_NOOP("MWKivoBase", "Select All Item"), "slotEditSelectAll()"},
    {"EDIT_RE_THUMB", QT_TRANSLATE_NOOP("MWKivoBase", "ReThumb"), QT_TRANSLATE_NOOP("MWKivoBase", "Re-thumbnail"), "slotEditReThumb()"},
    {"EDIT_RE_VIEW", QT_TRANSLATE_NOOP("MWKivoBase", "ReView"), QT_TRANSLATE_NOOP("MWKivoBase", "Re-view result"), "slotEditReView()"},
    {"EDIT_RE_EDGE", QT_TRANSLATE_NOOP("MWKivoBase", "ReEdge"), QT_TRANSLATE_NOOP("MWKivoBase", "Re-construct edge"), "slotEditReEdge()"},
    {"EDIT_RE_NODE", QT_TRANSLATE_NOOP("MWKivoBase", "ReNode"), QT_TRANSLATE_NOOP("MWKivoBase", "Re-construct node; delete node and update feature"),
     "slotEditReNode()"},
    {"EDIT_RE_TARGET", QT_TRANSLATE_NOOP("MWKivoBase", "ReTarget"), QT_TRANSLATE_NOOP("MWKivoBase", "Re-construct node tree; ReNode + new Node"),
     "slotEditReTarget()"},
    {"EDIT_BASE_DIR", QT_TRANSLATE_NOOP("MWKivoBase", "Set Base Dir"), QT_TRANSLATE_NOOP("MWKivoBase", "Base Dir is use to view related path"), "slotEditBaseDir()"},
    {"EDIT_RENODE_REPAIR", QT_TRANSLATE_NOOP("MWKivoBase", "Repair Feature"), QT_TRANSLATE_NOOP("MWKivoBase", "Repair Feature at RE-Node"),
     "slotEditReNodeRepair(bool)", K::Check},
    {"EDIT_NODE_LEVEL_PLUS", QT_TRANSLATE_NOOP("MWKivoBase", "Node Level +1"), QT_TRANSLATE_NOOP("MWKivoBase", "Selected / all node 's level +1"),
     "slotEditNodeLevelPlus()"},
    {"EDIT_NODE_LEVEL_MINUS", QT_TRANSLATE_NOOP("MWKivoBase", "Node Level -1"), QT_TRANSLATE_NOOP("MWKivoBase", "Selected / all node 's level -1"),
     "slotEditNodeLevelMinus()"},
    {"EDIT_NODE_LEVEL_CUSTOM", QT_TRANSLATE_NOOP("MWKivoBase", "Node Level ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Selected / all node 's level set value"),
     "slotEditNodeLevelCustom()"},
    {"EDIT_EDGE_LEVEL_PLUS", QT_TRANSLATE_NOOP("MWKivoBase", "Edge Level +1"), QT_TRANSLATE_NOOP("MWKivoBase", "Selected / all edge 's level +1"),
     "slotEditEdgeLevelPlus()"},
    {"EDIT_EDGE_LEVEL_MINUS", QT_TRANSLATE_NOOP("MWKivoBase", "Edge Level -1"), QT_TRANSLATE_NOOP("MWKivoBase", "Selected / all edge 's level -1"),
     "slotEditEdgeLevelMinus()"},
    {"EDIT_EDGE_LEVEL_CUSTOM", QT_TRANSLATE_NOOP("MWKivoBase", "Edge Level ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Selected / all edge 's level set value"),
     "slotEditEdgeLevelCustom()"},
    {"EDIT_NODE_ZIP", QT_TRANSLATE_NOOP("MWKivoBase", "Zip ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Zip/UnZip"), "slotEditNodeZip()"},
    // &View
    {"VIEW_RESIZE_RC", QT_TRANSLATE_NOOP("MWKivoBase", "Resize Table RowCol"), QT_TRANSLATE_NOOP("MWKivoBase", "Resize Table Cell Row and Col"),
     "slotViewResizeTableRowCol()"},
    {"VIEW_SIM_VAL_LIMIT_VIEW", QT_TRANSLATE_NOOP("MWKivoBase", "Sim Value Limit View ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set low sim value to view"),
     "slotViewSimValLimitView()"},
    {"VIEW_SIM_VAL_LIMIT_EDGE", QT_TRANSLATE_NOOP("MWKivoBase", "Sim Value Limit Edge ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set low sim value to new edge"),
     "slotViewSimValLimitEdge()"},
    {"VIEW_EDGE_FILTER_THRESHOLD", QT_TRANSLATE_NOOP("MWKivoBase", "Threshold ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Threshold"),
     "slotViewEdgeLevelFilterThreshold()"},
    {"VIEW_NODE_FILTER_THRESHOLD", QT_TRANSLATE_NOOP("MWKivoBase", "Threshold ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Threshold"),
     "slotViewNodeLevelFilterThreshold()"},
    {"VIEW_NODE_COMP_INVERSE", QT_TRANSLATE_NOOP("MWKivoBase", "Inverse"), QT_TRANSLATE_NOOP("MWKivoBase", "Inverse order"), "slotViewNodeCompInverse()",
     K::CheckPlain},
    {"VIEW_COL_THUMB_A", QT_TRANSLATE_NOOP("MWKivoBase", "ThumbA"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Thumbnail A-side"),
     "slotViewColumnThumbNA(bool)", K::Toggle},
    {"VIEW_COL_NAME_A", QT_TRANSLATE_NOOP("MWKivoBase", "NodeA"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Node A-side"),
     "slotViewColumnNameNA(bool)", K::Toggle},
    {"VIEW_COL_LEVEL_A", QT_TRANSLATE_NOOP("MWKivoBase", "Lv (NodeA)"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Level A-side"),
     "slotViewColumnLevelNA(bool)", K::Check},
    {"VIEW_COL_THUMB_B", QT_TRANSLATE_NOOP("MWKivoBase", "ThumbB"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Thumbnail B-side"),
     "slotViewColumnThumbNB(bool)", K::Toggle},
    {"VIEW_COL_NAME_B", QT_TRANSLATE_NOOP("MWKivoBase", "NodeB"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Node B-side"),
     "slotViewColumnNameNB(bool)", K::Check},
    {"VIEW_COL_LEVEL_B", QT_TRANSLATE_NOOP("MWKivoBase", "Lv (NodeB)"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Level B-side"),
     "slotViewColumnLevelNB(bool)", K::Check},
    {"VIEW_COL_SIM_VAL", QT_TRANSLATE_NOOP("MWKivoBase", "Sim"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Similar"), "slotViewColumnNameE(bool)",
     K::Check},
    {"VIEW_COL_SIM_LV", QT_TRANSLATE_NOOP("MWKivoBase", "Lv (Sim)"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Visible Column of Level Similar"),
     "slotViewColumnLevelE(bool)", K::Check},
    {"VIEW_THUMBNAIL", QT_TRANSLATE_NOOP("MWKivoBase", "Thumbnail"), QT_TRANSLATE_NOOP("MWKivoBase", "View Thumbnail ON/OFF"), "slotViewThumb(bool)", K::Check},
    {"VIEW_INFO", QT_TRANSLATE_NOOP("MWKivoBase", "Info"), QT_TRANSLATE_NOOP("MWKivoBase", "Information"), "slotViewInfo(bool)", K::Check},
    // &Option
    {"OPT_NE_MAX", QT_TRANSLATE_NOOP("MWKivoBase", "Num of NE Max ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Num of Max from Node to Edge"), "slotOptNNEMax()"},
    {"OPT_UNION_DUST", QT_TRANSLATE_NOOP("MWKivoBase", "Set Union Dust"), QT_TRANSLATE_NOOP("MWKivoBase", "Use Union Dust Box / User Dust Box on Every Drive"),
     "slotOptSetUnionDust(bool)", K::Check},
    {"OPT_DUST_PATH", QT_TRANSLATE_NOOP("MWKivoBase", "Set Dust Path ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set dust path"), "slotOptSetDustPath()"},
    {"OPT_CLEAR_DUST", QT_TRANSLATE_NOOP("MWKivoBase", "Clear Dustbox"), QT_TRANSLATE_NOOP("MWKivoBase", "Delete file and dir in dustbox"), "slotOptClearDust()"},
    {"OPT_LIMIT_MEM", QT_TRANSLATE_NOOP("MWKivoBase", "Limit Memory"), QT_TRANSLATE_NOOP("MWKivoBase", "Limit safe memory"), "slotOptLimitMem(bool)", K::Check},
    {"OPT_N_THREAD", QT_TRANSLATE_NOOP("MWKivoBase", "Num Thread ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Num Thread"), "slotOptNThread()"},
    {"OPT_AUTO_RESIZE_RC", QT_TRANSLATE_NOOP("MWKivoBase", "Auto Resize Table RC"), QT_TRANSLATE_NOOP("MWKivoBase", "Auto resize table cell row and col"),
     "slotOptAutoResizeTableRC()", K::CheckPlain},
    {"OPT_FONT", QT_TRANSLATE_NOOP("MWKivoBase", "Font ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Application Font"), "slotOptFont()"},
    {"OPT_DEFAULT", QT_TRANSLATE_NOOP("MWKivoBase", "Default Option"), QT_TRANSLATE_NOOP("MWKivoBase", "Return Default Option"), "slotOptDefault()"},
    {"OPT_SAVE", QT_TRANSLATE_NOOP("MWKivoBase", "Save Option"), QT_TRANSLATE_NOOP("MWKivoBase", "Save option"), "slotOptSave()"},
    {"OPT_APP_SIZE", QT_TRANSLATE_NOOP("MWKivoBase", "Max App Size [MB] ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Application Max Memory Size"), "slotOptAppSize()"},
    {"OPT_CACHE_MEM", QT_TRANSLATE_NOOP("MWKivoBase", "Cache Memory"), QT_TRANSLATE_NOOP("MWKivoBase", "Set Use Cache Memory"), "slotOptCacheMemory()", K::CheckPlain},
    {"OPT_CACHE_PATH", QT_TRANSLATE_NOOP("MWKivoBase", "Cache Path ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Cache Path"), "slotOptCachePath()"},
    {"OPT_CACHE_APP_SIZE", QT_TRANSLATE_NOOP("MWKivoBase", "Cache App Size [MB] ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Set Threshold Memory, which use cache"),
     "slotOptCacheAppSize()"},
    {"OPT_CACHE_BLOCK_NUM", QT_TRANSLATE_NOOP("MWKivoBase", "Cache Block Num ..."),
     QT_TRANSLATE_NOOP("MWKivoBase", "Set Num of Cache Block, which is node per 1 cache file"), "slotOptCacheBlockNum()"},
    // &Window
    {"WIN_FILE_VIEW", QT_TRANSLATE_NOOP("MWKivoBase", "FileView"), QT_TRANSLATE_NOOP("MWKivoBase", "Show FileView"), "slotWinFileView()"},
    {"WIN_IMAGE_VIEW", QT_TRANSLATE_NOOP("MWKivoBase", "ImageView"), QT_TRANSLATE_NOOP("MWKivoBase", "Show ImageView"), "slotWinImageView()"},
    // &Help
    {"HELP_DOC_HTML", QT_TRANSLATE_NOOP("MWKivoBase", "Doc(HTML) ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Open doc/index.html on Browser"), "slotHelpDocHtml()"},
    {"HELP_ABOUT_QT", QT_TRANSLATE_NOOP("MWKivoBase", "About Qt ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Show the Qt library's About box"), nullptr},
    {"HELP_LICENSE_LGPL", QT_TRANSLATE_NOOP("MWKivoBase", "License Agreement (Qt/LGPL) ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Open license_LGPL.txt"),
     "slotHelpDocLicenseLGPL()"},
    {"HELP_LICENSE_OPENCV", QT_TRANSLATE_NOOP("MWKivoBase", "License Agreement (OpenCV/BSD) ..."), QT_TRANSLATE_NOOP("MWKivoBase", "Open license_OpenCV.txt"),
     "slotHelpDocLicenseOpenCV()"},
    {"HELP_VERSION", QT_TRANSLATE_NOOP("MWKivoBase", "Version"), QT_TRANSLATE_NOOP("MWKivoBase", "View Application Version"), "slotHelpVersion()"},
};

// The context must be the same as in the QT_TRANSLATE_NOOP marks of the table, or the lookup finds
// nothing and gives back the source text. Only translators installed at the time of the call
// count; one installed later does not change a text already returned.
QString trWindow(const char *text)
{
    return QCoreApplication::translate("MWKivoBase", text);
}

// The signal has to suit the slot's arguments, since Qt refuses to connect a signal that passes
// fewer arguments than the slot takes. A slot ending in "(bool)" therefore needs Check or Toggle
// in its row, while one ending in "()" goes with Plain or CheckPlain.
const char *signalOf(MenuCommand::Kind kind)
{
    switch (kind) {
    // triggered comes from the user or from trigger(), not from setChecked(), so code that
    // restores a check mark does not run the slot of such an entry.
    case MenuCommand::Check:
        return "triggered(bool)";
    // toggled comes with each real change of the check, whatever caused it. Setting the value the
    // action already has emits nothing.
    case MenuCommand::Toggle:
        return "toggled(bool)";
    // Plain and CheckPlain end up here. QAction declares triggered with a default argument, so the
    // meta-object also knows the form without one.
    default:
        return "triggered()";
    }
}

} // namespace

// The reference is to the file's own constant list, which lives until the program ends, so callers
// need no copy.
const QList<MenuCommand> &menuCommandTable()
{
    return kCommands;
}

// The window must not be null, because its meta-object is read for the connections. Translators
// should be installed before this runs, as texts and tips are translated here once.
CommandRegistry::CommandRegistry(QObject *window)
{
    for (const MenuCommand &c : kCommands) {
        // The window is the parent and deletes the action. The registry keeps a bare pointer, so
        // its lookups are good only while the window lives.
        auto *action = new QAction(trWindow(c.text), window);
        // The object name is the untranslated command name, so it stays the same in every
        // language.
        action->setObjectName(QString::fromLatin1(c.name));
        action->setStatusTip(trWindow(c.tip));
        // UnknownKey marks a row without a standard key. Otherwise the action gets the platform's
        // whole list of bindings for that key, which may hold several or none.
        if (c.standardKey != QKeySequence::UnknownKey)
            action->setShortcuts(c.standardKey);
        // Check, CheckPlain and Toggle all show a mark. The setChecked() calls made later on these
        // actions count on this flag.
        if (c.kind != MenuCommand::Plain)
            action->setCheckable(true);
        // The registry does not enable these actions again; that is left to the code that uses
        // them.
        if (c.disabled)
            action->setEnabled(false);
        // HELP_ABOUT_QT has no slot, and the test keeps its null pointer away from the signature
        // handling. The result is not used: without a handler the action is still made and filed,
        // just not connected.
        if (c.slot)
            connectIfHandled(action, signalOf(c.kind), window, c.slot);
        mActions.insert(QString::fromLatin1(c.name), action);
        // Only the pointer is stored, which is enough because the signatures are string literals.
        // Null becomes "", so slotOf() never has to return null. The signature is recorded even
        // when the window had no such slot, so an entry here does not prove that a connection
        // exists.
        mSlots.insert(QString::fromLatin1(c.name), c.slot ? c.slot : "");
    }
    // Platform themes without a Quit key (the offscreen one, some desktops)
    // would leave Exit without its Ctrl+Q.
    if (QAction *exit = action(QStringLiteral("EXIT")); exit->shortcuts().isEmpty())
        exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // "&Add" keeps a shortcut of its own, translatable apart from the text.
    action(QStringLiteral("FILE_ADD"))
        ->setShortcut(QKeySequence(QCoreApplication::translate("MWKivoBase", "Ctrl+A", "AddData")));
}

// The match is exact and case-sensitive: "FILE_SAVE" finds its action, "file_save" gives null. The
// action still belongs to the window, so callers must not delete it.
QAction *CommandRegistry::action(const QString &name) const
{
    return mActions.value(name);
}

// An unknown name and a command without a handler both give "", so the result does not tell them
// apart; action() does, being null only for the unknown name.
const char *CommandRegistry::slotOf(const QString &name) const
{
    return mSlots.value(name, "");
}

// Looks for the slot before connecting, because Qt prints a warning when asked to connect to one
// that does not exist. The toolbars use it too, for their button menus. Each successful call adds
// a connection, so calling it twice with the same arguments would run the slot twice per signal.
bool CommandRegistry::connectIfHandled(QObject *sender, const char *signal, QObject *window,
                                       const char *slot)
{
    // indexOfSlot() compares plain text, so the signature must have the form Qt stores: "slotX(
    // const QString & )" becomes "slotX(QString)".
    const QByteArray normalized = QMetaObject::normalizedSignature(slot);
    // The search covers inherited slots as well, but only functions declared as slots, not
    // ordinary members. metaObject() is virtual, so while a base class constructor is still
    // running, the slots of a derived window are not found yet.
    if (window->metaObject()->indexOfSlot(normalized.constData()) < 0)
        return false;
    // The SIGNAL() and SLOT() macros put a code digit before a literal signature. These signatures
    // are run-time strings, so the digit is added by hand: "triggered()" becomes "2triggered()"
    // and "slotExit()" becomes "1slotExit()".
    const QByteArray signalCode = QByteArray::number(QSIGNAL_CODE) + signal;
    const QByteArray slotCode = QByteArray::number(QSLOT_CODE) + normalized;
    // The connection object converts to true when Qt made the connection, so a found slot whose
    // arguments do not fit the signal still gives false.
    return QObject::connect(sender, signalCode.constData(), window, slotCode.constData());
}
