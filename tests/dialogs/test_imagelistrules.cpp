// The image list's rules as the browser's tables give them: the zoom ladder
// and fit sizes, mouse actions and the wheel step, paging without
// wrap-around, the two sorts, and view settings kept inside their lists
// when read back.
#include "app/IniMng.h"
#include "dialogs/ImageListRules.h"

#include <QtTest>

using namespace ImageListRules;

// Pins down pure rule functions and the stored view settings with table-driven checks. Qt Test
// runs each private slot as a test, and a slot named with the suffix _data supplies the rows for
// the slot of the same name without it, so the two must be renamed together. Each row gives its
// inputs and expected results, which the test slot fetches by column name before it calls the
// rule. Most tests keep no state between rows. The settings tests go through the one shared IniMng
// instance and so put its defaults back before they store anything.
class TestImageListRules : public QObject
{
    Q_OBJECT

private slots:
    // Codes count from 1 while the text list counts from 0, so code c has its text at c - 1: index
    // 13 holds the text of code 14, 6400%. The ladder has only the 14 percentage steps; the fit
    // codes come after them in the texts.
    void zoomTable()
    {
        QCOMPARE(zoomTexts().size(), kZoomCodeCount);
        QCOMPARE(zoomTexts().first(), QStringLiteral("10%"));
        QCOMPARE(zoomTexts().at(kZoomNone - 1), QStringLiteral("100%"));
        QCOMPARE(zoomTexts().at(13), QStringLiteral("6400%"));
        QCOMPARE(zoomTexts().last(), QStringLiteral("withinWxH"));
        QCOMPARE(zoomLadder().size(), 14);
        QCOMPARE(zoomFactor(1), 0.1);
        QCOMPARE(zoomFactor(12), 24.0);
        // A factor of 0.0 means there is no fixed scale to apply. That holds for 100%, where the
        // picture stays as decoded, and for the fit codes, whose size depends on the area.
        // QCOMPARE is fuzzy for doubles, but relative to the smaller value, so against 0.0 only an
        // exact zero passes.
        QCOMPARE(zoomFactor(kZoomNone), 0.0);
        QCOMPARE(zoomFactor(kZoomWithinW), 0.0);
    }

    // A step moves one place along codes 1 to 14 and stops at both ends with changed false. Codes
    // off the ladder step as if from 100%, code 5, so zooming in gives 6 and zooming out gives 4.
    void zoomSteps_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("in");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("changed");
        QTest::newRow("100% in") << 5 << true << 6 << true;
        QTest::newRow("100% out") << 5 << false << 4 << true;
        QTest::newRow("6400% in stays") << 14 << true << 14 << false;
        QTest::newRow("10% out stays") << 1 << false << 1 << false;
        QTest::newRow("3200% in") << 13 << true << 14 << true;
        QTest::newRow("withinW in") << kZoomWithinW << true << 6 << true;
        QTest::newRow("withinH out") << kZoomWithinH << false << 4 << true;
        QTest::newRow("withinWxH in") << kZoomWithinWxH << true << 6 << true;
        QTest::newRow("unknown code counts as 100%") << 40 << false << 4 << true;
    }
    void zoomSteps()
    {
        QFETCH(int, code);
        QFETCH(bool, in);
        QFETCH(int, result);
        QFETCH(bool, changed);
        // Starts as the opposite of the expected flag, so a zoomStep that never wrote its out
        // parameter would fail the comparison.
        bool moved = !changed;
        QCOMPARE(zoomStep(code, in, &moved), result);
        QCOMPARE(moved, changed);
    }

    // Area 300 x 200 (frame included); pictures as they come out of the
    // turn. Fit codes leave 20 px for a scroll bar where the picture
    // overflows and take 2 px off both sides.
    void zoomedSizes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("expected");
        // An empty QSize() is the answer for "do not scale", which tells the caller to use the
        // picture as decoded.
        QTest::newRow("100% as decoded") << 5 << QSize(40, 30) << QSize();
        QTest::newRow("unknown code as decoded") << 0 << QSize(40, 30) << QSize();
        // Halves round up: 45 x 35 at 0.1 is 4.5 x 3.5 and becomes 5 x 4. In the 75% row, 30 *
        // 0.75 = 22.5 likewise becomes 23.
        QTest::newRow("10% rounds") << 1 << QSize(45, 35) << QSize(5, 4);
        QTest::newRow("75%") << 4 << QSize(40, 30) << QSize(30, 23);
        QTest::newRow("6400%") << 14 << QSize(4, 3) << QSize(256, 192);
        // Each fit scales the box, takes 2 px off and scales the picture
        // into what is left with the same aspect mode.
        // Wide picture: into 300 x 200, then 298 x 98 -> 294 x 98.
        QTest::newRow("withinW wide") << kZoomWithinW << QSize(600, 200) << QSize(294, 98);
        // Tall picture: covers (300 - 20) x 200, so its width is 280 - 2.
        QTest::newRow("withinW tall") << kZoomWithinW << QSize(100, 400) << QSize(279, 1118);
        // Into 300 x 200 gives 50 x 200, less 2: 48 x 198 -> 48 x 192.
        QTest::newRow("withinH tall") << kZoomWithinH << QSize(100, 400) << QSize(48, 192);
        // Covers 300 x (200 - 20): 540 x 180, less 2, covered: 538 x 179.
        QTest::newRow("withinH wide") << kZoomWithinH << QSize(600, 200) << QSize(538, 179);
        // Fitting both ways picks the tighter side, so nothing overflows and no scroll bar room is
        // taken. A tall picture ends up as with withinH and a wide one as with withinW.
        QTest::newRow("withinWxH tall") << kZoomWithinWxH << QSize(100, 400) << QSize(48, 192);
        QTest::newRow("withinWxH wide") << kZoomWithinWxH << QSize(600, 200) << QSize(294, 98);
        // Fit codes also enlarge: 30 x 20 grows to 300 x 200, less 2 is 298 x 198, and the 3:2
        // shape fitted into that gives 297 x 198.
        QTest::newRow("withinWxH small grows") << kZoomWithinWxH << QSize(30, 20) << QSize(297, 198);
    }
    void zoomedSizes()
    {
        QFETCH(int, code);
        QFETCH(QSize, image);
        QFETCH(QSize, expected);
        QCOMPARE(zoomedSize(code, image, QSize(300, 200)), expected);
    }

    // Indexes 0 to 2 are the plain actions and 3 to 5 the same actions in the same order,
    // reversed. An index outside 0 to 5 gives ActNone, not reversed.
    void mouseModes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("reverse");
        // The cast to int is needed because a value streamed into a row must have exactly the type
        // its column was declared with.
        QTest::newRow("Move") << 0 << int(ActMove) << false;
        QTest::newRow("Zoom") << 1 << int(ActZoom) << false;
        QTest::newRow("Page") << 2 << int(ActPage) << false;
        QTest::newRow("Move-R") << 3 << int(ActMove) << true;
        QTest::newRow("Zoom-R") << 4 << int(ActZoom) << true;
        QTest::newRow("Page-R") << 5 << int(ActPage) << true;
        QTest::newRow("-1 is none") << -1 << int(ActNone) << false;
        QTest::newRow("6 is none") << 6 << int(ActNone) << false;
    }
    void mouseModes()
    {
        QFETCH(int, index);
        QFETCH(int, action);
        QFETCH(bool, reverse);
        const MouseMode m = mouseMode(index);
        QCOMPARE(m.nAction, action);
        QCOMPARE(m.bReverse, reverse);
        // Keeps the list of texts as long as the number of modes, so an index chosen from the
        // texts has a mode behind it.
        QCOMPARE(mouseTexts().size(), kMouseModeCount);
    }

    // The step is delta / 8 cut to a whole number, times the rate, cut again, with the sign turned
    // unless reversed. 120 at rate 5 gives 15 * 5 = 75, so -75 plain and 75 reversed.
    void wheel_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("rate");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("n");
        QTest::newRow("notch away, rate 1: up 15") << 120 << 1.0f << false << -15;
        QTest::newRow("notch towards, rate 5") << -120 << 5.0f << false << 75;
        QTest::newRow("reversed") << 120 << 5.0f << true << 75;
        // -15 / 8 is -1.875, which truncates to -1 and turns into 1; rounding down would have
        // given 2.
        QTest::newRow("q truncates toward zero") << -15 << 1.0f << false << 1;
        QTest::newRow("rate 0") << 120 << 0.0f << false << 0;
        QTest::newRow("product truncates") << 8 << 0.5f << false << 0;
        // 15 * 2.5 = 37.5 is cut to 37 before or after the sign turns, with the same result, since
        // the cut goes toward zero.
        QTest::newRow("rate 2.5") << 120 << 2.5f << false << -37;
    }
    void wheel()
    {
        QFETCH(int, delta);
        QFETCH(float, rate);
        QFETCH(bool, reverse);
        QFETCH(int, n);
        QCOMPARE(wheelStep(delta, rate, reverse), n);
    }

    // The result is the index to stand on, and show says whether a picture has to be displayed. At
    // either end next and prev return the current index with show false.
    void paging_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("show");
        QTest::newRow("next") << "next" << 0 << 3 << 1 << true;
        QTest::newRow("next on last rests") << "next" << 2 << 3 << 2 << false;
        QTest::newRow("prev") << "prev" << 2 << 3 << 1 << true;
        QTest::newRow("prev on first rests") << "prev" << 0 << 3 << 0 << false;
        QTest::newRow("first") << "first" << 2 << 3 << 0 << true;
        QTest::newRow("last") << "last" << 0 << 3 << 2 << true;
        // With a count of 0 there is no valid index to jump to, so even an out-of-range current
        // such as 4 comes back untouched and nothing is shown.
        QTest::newRow("first without files") << "first" << 4 << 0 << 4 << false;
        QTest::newRow("last without files") << "last" << 4 << 0 << 4 << false;
    }
    void paging()
    {
        QFETCH(QString, op);
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(int, result);
        QFETCH(bool, show);
        bool shown = !show;
        // -99 matches no expected result, so it cannot pass for a real answer.
        int got = -99;
        // The last branch takes every op not named before it, so a new op in the table needs a
        // branch of its own here.
        if (op == "next")
            got = pageNext(current, count, &shown);
        else if (op == "prev")
            got = pagePrev(current, count, &shown);
        else if (op == "first")
            got = pageFirst(current, count, &shown);
        else
            got = pageLast(current, count, &shown);
        QCOMPARE(got, result);
        QCOMPARE(shown, show);
    }

    void sorts_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("byNumber");
        QTest::addColumn<QStringList>("byAscii");
        // b2 and c2 share the number 2, so their paths decide; 10 follows 2 as a number although
        // a10 comes first as text. A name without digits goes last.
        QTest::newRow("a10 b2 c2 x") << QStringList{"/d/x.png", "/d/a10.png", "/d/c2.jpg", "/d/b2.png"}
                                     << QStringList{"/d/b2.png", "/d/c2.jpg", "/d/a10.png", "/d/x.png"}
                                     << QStringList{"/d/a10.png", "/d/b2.png", "/d/c2.jpg", "/d/x.png"};
        // The last run of digits of the name counts, not the folder's.
        QTest::newRow("p3q4 counts 4") << QStringList{"/d9/p3q4.png", "/d1/z3.png"}
                                       << QStringList{"/d1/z3.png", "/d9/p3q4.png"}
                                       << QStringList{"/d1/z3.png", "/d9/p3q4.png"};
        // Ties and unnumbered names are ordered by case-sensitive path, which puts /A before /a.
        QTest::newRow("equal numbers by path, then unnumbered")
            << QStringList{"/b/n7.png", "/a/n7.png", "/a/none.png", "/A/none.png"}
            << QStringList{"/a/n7.png", "/b/n7.png", "/A/none.png", "/a/none.png"}
            << QStringList{"/A/none.png", "/a/n7.png", "/a/none.png", "/b/n7.png"};
        // 99999999999 is above the int maximum of 2147483647, so the file counts as unnumbered and
        // goes behind y5, while the plain text order keeps x before y.
        QTest::newRow("too long for an int: no number")
            << QStringList{"/d/x99999999999.png", "/d/y5.png"} << QStringList{"/d/y5.png", "/d/x99999999999.png"}
            << QStringList{"/d/x99999999999.png", "/d/y5.png"};
    }
    void sorts()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, byNumber);
        QFETCH(QStringList, byAscii);
        QCOMPARE(sortNumber(paths), byNumber);
        QCOMPARE(sortAscii(paths), byAscii);
    }

    void fileNumbers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("number");
        // Leading zeros do not make the number octal: 012 reads as 12.
        QTest::newRow("trailing") << "/x/img012.jpg" << true << 12;
        QTest::newRow("last run") << "/x/p3q4.png" << true << 4;
        // The suffix belongs to the name searched, so the 4 of mp4 counts, whereas the digit in
        // the folder x1 below does not.
        QTest::newRow("digit in suffix") << "/x/a.mp4" << true << 4;
        QTest::newRow("none") << "/x1/name.png" << false << 0;
    }
    void fileNumbers()
    {
        QFETCH(QString, path);
        QFETCH(bool, numbered);
        QFETCH(int, number);
        int n = -1;
        QCOMPARE(fileNumber(path, &n), numbered);
        // The number is compared only when one was found, so the table's 0 for an unnumbered file
        // is a filler and not a promise about n.
        if (numbered)
            QCOMPARE(n, number);
    }

    // Values a hand-edited or old settings file may hold come back inside
    // their lists; good values stay.
    void settingsRead_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("list mode 2") << int(DLG_IL_LIST_VIEW_MODE) << 2 << 2;
        QTest::newRow("list mode 3") << int(DLG_IL_LIST_VIEW_MODE) << 3 << 0;
        QTest::newRow("list mode -1") << int(DLG_IL_LIST_VIEW_MODE) << -1 << 0;
        QTest::newRow("icon size 2") << int(DLG_IL_ICON_SIZE) << 2 << 2;
        QTest::newRow("icon size 7") << int(DLG_IL_ICON_SIZE) << 7 << 0;
        // Zoom codes start at 1, so 0 is outside the list and falls back to 100%, code 5. 17 is
        // the highest code kept.
        QTest::newRow("zoom 0 reads as 5") << int(DLG_IL_ZOOM_TYPE) << 0 << 5;
        QTest::newRow("zoom 17") << int(DLG_IL_ZOOM_TYPE) << 17 << 17;
        QTest::newRow("zoom 18") << int(DLG_IL_ZOOM_TYPE) << 18 << 5;
        QTest::newRow("zoom -4") << int(DLG_IL_ZOOM_TYPE) << -4 << 5;
        QTest::newRow("click 5") << int(DLG_IL_MOUSE_CLICK_MODE) << 5 << 5;
        // An out-of-range value falls back to the setting's own default, which for the click mode
        // is 2 and not 0.
        QTest::newRow("click 6") << int(DLG_IL_MOUSE_CLICK_MODE) << 6 << 2;
        QTest::newRow("wheel -1") << int(DLG_IL_MOUSE_WHEEL_MODE) << -1 << 0;
        QTest::newRow("rate 1000") << int(DLG_IL_MOUSE_WHEEL_SENSITIVE) << 1000 << 1000;
        QTest::newRow("rate 1001") << int(DLG_IL_MOUSE_WHEEL_SENSITIVE) << 1001 << 5;
        QTest::newRow("rate -3") << int(DLG_IL_MOUSE_WHEEL_SENSITIVE) << -3 << 5;
        // A negative split size is raised to 0 instead of going back to its default of 50.
        QTest::newRow("split -10") << int(DLG_IL_SPLIT_SIZE0) << -10 << 0;
    }
    void settingsRead()
    {
        QFETCH(int, key);
        QFETCH(int, stored);
        QFETCH(int, read);
        // The store is shared by all rows, so the defaults are restored first; otherwise a value
        // set by an earlier row would still be there. setInt must come after this, or it would be
        // overwritten.
        IniMng::instance()->setDefaults();
        IniMng::instance()->setInt(key, stored);
        const ViewSettings s = ViewSettings::read();
        // A key without a case in the switch leaves -99 here and fails the comparison, so a new
        // key in the table also needs a case.
        int got = -99;
        switch (key) {
        case DLG_IL_LIST_VIEW_MODE: got = s.nListViewMode; break;
        case DLG_IL_ICON_SIZE: got = s.nIconSizeIndex; break;
        case DLG_IL_ZOOM_TYPE: got = s.nZoomType; break;
        case DLG_IL_MOUSE_CLICK_MODE: got = s.nMouseClickMode; break;
        case DLG_IL_MOUSE_WHEEL_MODE: got = s.nMouseWheelMode; break;
        case DLG_IL_MOUSE_WHEEL_SENSITIVE: got = int(s.fWheelSensitive); break;
        case DLG_IL_SPLIT_SIZE0: got = s.nSplit0; break;
        default: break;
        }
        QCOMPARE(got, read);
    }

    // Has no _data slot and runs once, in an order that matters: defaults are read, both split
    // sizes are zeroed, then changed settings are written and read back.
    void settingsDefaultsAndRoundTrip()
    {
        IniMng::instance()->setDefaults();
        const ViewSettings d = ViewSettings::read();
        QCOMPARE(d.bViewButtonFrame, true);
        QCOMPARE(d.nListViewMode, 0);
        QCOMPARE(d.nZoomType, kZoomNone);
        QCOMPARE(d.nMouseClickMode, 2);
        QCOMPARE(d.nMouseWheelMode, 0);
        QCOMPARE(d.fWheelSensitive, 5.0f);
        QCOMPARE(d.nSplit0, 50);
        QCOMPARE(d.nSplit1, 100);
        // Both sizes 0 would hide both panes: the defaults come back.
        IniMng::instance()->setInt(DLG_IL_SPLIT_SIZE0, 0);
        IniMng::instance()->setInt(DLG_IL_SPLIT_SIZE1, 0);
        QCOMPARE(ViewSettings::read().nSplit1, 100);

        // The copy comes from d, read before the split sizes were zeroed, so it holds 50 and 100.
        ViewSettings s = d;
        s.nListViewMode = 2;
        s.nZoomType = kZoomWithinH;
        s.fWheelSensitive = 2.5f; // stored truncated
        s.bViewButtonFrame = false;
        s.write();
        const ViewSettings back = ViewSettings::read();
        // The values written differ from the defaults, so finding them again shows they came from
        // the store and not from a fallback.
        QCOMPARE(back.nListViewMode, 2);
        QCOMPARE(back.nZoomType, kZoomWithinH);
        // The rate is kept as a whole number: 2.5 is stored as 2 and comes back as 2.0.
        QCOMPARE(back.fWheelSensitive, 2.0f);
        QCOMPARE(back.bViewButtonFrame, false);
    }
};

// Provides a main with a QCoreApplication only, enough here because no widget or window is made.
// The moc include after it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestImageListRules)
#include "test_imagelistrules.moc"
