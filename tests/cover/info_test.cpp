/*
 * Tests the cover form's information panel, its launcher rows for sibling modules, the about box
 * and the desktop-entry writer. InfoFixture points the shared state at a temporary folder, a
 * FakePlatform and an in-memory registry. It also writes a paper catalog and seventeen page images
 * whose width in pixels equals their page number, so a test reads the shown page back from the
 * picture's width. Tests press controls through testsupport::Driver, which must be told of each
 * message box or modal form before the click that raises it. They then check what the fake
 * platform recorded: started programs, opened addresses and folders, and shortcuts.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/keys.h"
#include "core/platform.h"
#include "core/pictures.h"
#include "core/registry.h"
#include "core/state.h"
#include "core/text.h"
#include "core/windows.h"
#include "cover/frm_about.h"
#include "cover/frm_fengmian.h"
#include "cover/sibling_modules.h"
#include "session/bank.h"
#include "support/driver.h"

using namespace core;
using cover::FrmFengmian;

namespace {

// Decodes a narrow literal as UTF-8, so the Chinese captions compare equal to the QString texts
// the forms produce.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Padding appended to the path value that registerModule writes; the detection cases show a path
// with or without it yields the same target.
const QString kStars72(72, u'*');
// Padding appended to the program-name value that registerModule writes.
const QString kStars36(36, u'*');

struct InfoFixture : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<FakePlatform> pf = std::make_shared<FakePlatform>();
    std::shared_ptr<MemoryRegistryStore> reg = std::make_shared<MemoryRegistryStore>();

    // Shared state, the picture store and the config are reset before each test, so nothing loaded
    // or set by an earlier test leaks in; the platform and registry must be installed before any
    // form is loaded.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        resetSharedState();
        pictureStore().clear();
        pf->folder = dir.path();
        setPlatform(pf);
        setRegistryStore(reg);
        ModuleConfig& c = config();
        c.ProgramDir = dir.path();
        c.ExeName = "examsim";
        c.DataDir = dir.path() + "/data/";
        c.ModuleName = u8("字处理");
        c.ModuleTitle = u8("Word 2003 字处理");
        c.AppTitle = u8("Norvane职称计算机考试 字处理模块");
        QDir().mkpath(c.DataDir);
        QDir().mkpath(c.recordsDir());
        // The catalog file is written inside the data folder just created; a failed write aborts
        // the whole test.
        ASSERT_TRUE(writeLines(session::paperCatalogFile(), {"0101", "03"}));
        // Page p is p pixels wide.
        for (int p = 1; p <= 17; ++p) {
            // Page p is p by 3 pixels and is saved as a BMP under a two-digit zero-padded name,
            // e.g. p = 7 gives "9l0007.rar".
            QImage img(p, 3, QImage::Format_RGB32);
            img.fill(Qt::blue);
            ASSERT_TRUE(img.save(c.DataDir + QString("9l00%1.rar").arg(p, 2, 10, QLatin1Char('0')), "BMP"));
        }
    }
    // Forms are unloaded while the fake platform is still installed; only then are the platform,
    // registry, window list and pictures dropped.
    void TearDown() override {
        unloadAllForms();
        setPlatform(nullptr);
        setRegistryStore(nullptr);
        windows() = Windows{};
        pictureStore().clear();
    }

    // Stores the text GBK-encoded with a terminating NUL as a REG_SZ value under
    // "Software\\Microsoft"; a failed ASSERT here ends only this helper, not the calling test.
    void setReg(const QString& name, const QString& text) {
        RegEntry e;
        e.type = REG_SZ;
        e.data = toGbk(text) + '\0';
        ASSERT_EQ(reg->setValue("Software\\Microsoft", name, e), RegOk);
    }
    // Registers module NN the way a module does on its first run.
    void registerModule(int nn, const QString& folder, const QString& exe) {
        // Value names carry the module number padded to two digits, e.g. nn = 1 gives "ProPath01"
        // and "ProName01".
        setReg("ProPath" + padDigits(nn, 2), folder + kStars72);
        setReg("ProName" + padDigits(nn, 2), exe + kStars36);
    }

    // After f.unload(), the next call yields a newly loaded cover, which reads the registry again;
    // the detection test relies on this for each case.
    FrmFengmian& cover() { return cover::frmFengmian()(); }
    static int pageShown(const Control& c) { return c.picture().widthPixels(); }
    // All 19 rows are checked. A row counts as shown only if both its label and its shape are
    // visible. A mix of shown and hidden rows fails the test and returns false.
    static bool rowsShown(FrmFengmian& f) {
        bool all = true, none = true;
        for (int i = 0; i < 19; ++i) {
            const bool v = f.LblKmLj[i].visible() && f.ShapeKm[i].visible();
            all = all && v;
            none = none && !f.LblKmLj[i].visible() && !f.ShapeKm[i].visible();
        }
        EXPECT_TRUE(all || none) << "some launcher rows shown, others not";
        return all;
    }
};

} // namespace

// For each row it checks: the download id has two characters, and a row has a pairPartner exactly
// when one other row shares its number. Paired short names must be non-empty, lower case, of equal
// length and distinct.
TEST(SiblingTable, NineteenRowsWithThreePairs) {
    const auto& t = cover::SiblingModuleTable();
    ASSERT_EQ(t.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        const int partner = cover::pairPartner(i);
        int sameNumber = 0;
        for (int j = 0; j < 19; ++j)
            if (j != i && t[j].number == t[i].number) ++sameNumber;
        EXPECT_EQ(sameNumber, partner >= 0 ? 1 : 0) << i;
        EXPECT_EQ(QString(t[i].downloadId).size(), 2) << i;
        if (partner < 0) continue;
        EXPECT_EQ(t[partner].number, t[i].number);
        const QString a = t[i].shortName, b = t[partner].shortName;
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a, a.toLower());
        EXPECT_EQ(a.size(), b.size());
        EXPECT_NE(a, b);
    }
    // This module's own number is among the rows.
    bool own = false;
    for (const auto& m : t) own = own || m.number == 3;
    EXPECT_TRUE(own);
}

// Only a lower-case ".exe" ending is kept. "WDKS.EXE" still gains ".exe", separators are not
// touched, and an empty target becomes just ".exe".
TEST(SiblingTable, LaunchTargetAppendsExeUnlessItEndsInExactlyExe) {
    struct Case { const char* target; const char* launched; } cases[] = {
        {"C:\\Tesmar\\wd\\wdks", "C:\\Tesmar\\wd\\wdks.exe"},
        {"C:\\Tesmar\\wd\\wdks.exe", "C:\\Tesmar\\wd\\wdks.exe"},
        {"C:\\Tesmar\\wd\\WDKS.EXE", "C:\\Tesmar\\wd\\WDKS.EXE.exe"},
        {"/opt/tesmar/wd\\wdks", "/opt/tesmar/wd\\wdks.exe"},
        {"", ".exe"},
    };
    for (const auto& c : cases) EXPECT_EQ(cover::launchTarget(c.target), QString(c.launched)) << c.target;
}

// A detected row gets the border value 255 and the target path + "\\" + name. Any other row keeps
// 0xC0C0C0 and its download id as target. Cases show the path is not trimmed ("/opt/os  \\osks")
// and that a blank or empty path, or a missing name, detects nothing. For a pair, a name
// containing one partner's short name in any case lights only that partner. A name containing
// neither lights both rows with the same target.
TEST_F(InfoFixture, DetectionReadsTheRegistryValuesOfEveryRow) {
    // Row 0: module 01; rows 2/3 share module 05 ("xls03"/"xls07").
    struct Case {
        const char* name;
        std::function<void(InfoFixture&)> values;
        bool row0, row2, row3;
        QString target0, target2, target3;
    };
    // The download ids that undetected rows 0, 2 and 3 keep as their targets.
    const QString id0 = "01", id2 = "05", id3 = "06";
    const Case cases[] = {
        {"nothing registered", [](InfoFixture&) {}, false, false, false, id0, id2, id3},
        {"as a module writes them",
         [](InfoFixture& f) { f.registerModule(1, "/opt/os", "osks"); }, true, false, false, "/opt/os\\osks", id2, id3},
        {"blank path", [](InfoFixture& f) {
             f.setReg("ProPath01", "   ");
             f.setReg("ProName01", "osks" + kStars36);
         }, false, false, false, id0, id2, id3},
        {"value without stars", [](InfoFixture& f) {
             f.setReg("ProPath01", "/opt/os");
             f.setReg("ProName01", "osks");
         }, true, false, false, "/opt/os\\osks", id2, id3},
        {"trailing blanks before the stars", [](InfoFixture& f) {
             f.setReg("ProPath01", "/opt/os  " + kStars72);
             f.setReg("ProName01", "osks" + kStars36);
         }, true, false, false, "/opt/os  \\osks", id2, id3},
        {"missing program name", [](InfoFixture& f) { f.setReg("ProPath01", "/opt/os" + kStars72); }, false, false,
         false, id0, id2, id3},
        {"pair: the partner's name in upper case",
         [](InfoFixture& f) { f.registerModule(5, "/opt/xls", "XLS07ks"); }, false, false, true, id0, id2,
         "/opt/xls\\XLS07ks"},
        {"pair: the other partner's name",
         [](InfoFixture& f) { f.registerModule(5, "/opt/xls", "xls03ks"); }, false, true, false, id0,
         "/opt/xls\\xls03ks", id3},
        {"pair: neither name", [](InfoFixture& f) { f.registerModule(5, "/opt/xls", "sheet"); }, false, true, true,
         id0, "/opt/xls\\sheet", "/opt/xls\\sheet"},
        {"pair: empty path", [](InfoFixture& f) {
             f.setReg("ProPath05", "");
             f.setReg("ProName05", "sheet" + kStars36);
         }, false, false, false, id0, id2, id3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store per case keeps values from the previous case out. It is installed before
        // cover() so the new form reads it.
        reg = std::make_shared<MemoryRegistryStore>();
        setRegistryStore(reg);
        c.values(*this);
        FrmFengmian& f = cover();
        const uint32_t on = 255, off = 0xC0C0C0;
        EXPECT_EQ(f.ShapeKm[0].borderColor(), c.row0 ? on : off);
        EXPECT_EQ(f.ShapeKm[2].borderColor(), c.row2 ? on : off);
        EXPECT_EQ(f.ShapeKm[3].borderColor(), c.row3 ? on : off);
        EXPECT_EQ(f.ModuleTargets[0], c.target0);
        EXPECT_EQ(f.ModuleTargets[2], c.target2);
        EXPECT_EQ(f.ModuleTargets[3], c.target3);
        // No case registers a module for rows 8 to 18, so they must all stay unlit.
        for (int i = 8; i < 19; ++i) EXPECT_EQ(f.ShapeKm[i].borderColor(), off) << i;
        // Unloading forces the next cover() to detect again from the new store.
        f.unload();
    }
}

// Entry 4 opens the last page, the only one that shows the launcher rows. Started paths join
// folder and program with '/', though the stored target uses a backslash.
TEST_F(InfoFixture, LauncherRowsStartTheProgramOrOpenTheDownloadPage) {
    testsupport::Driver d;
    // Module 01 installed with its program; module 11 (row 8) registered
    // but its program is gone.
    const QString folder = dir.path() + "/os";
    QDir().mkpath(folder);
    QFile exe(folder + "/osks.exe");
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    registerModule(1, folder, "osks");
    registerModule(11, dir.path() + "/gone", "netks");
    // A program without the extension, as on Linux (row 9, module 12).
    QFile bare(dir.path() + "/cad");
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.close();
    // The file has no ".exe" and exists, so the row starts it as it is rather than the ".exe"
    // form.
    bare.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    registerModule(12, dir.path(), "cad");

    FrmFengmian& f = cover();
    d.click(f.LblPro[4]);
    ASSERT_TRUE(f.PicPro.visible());

    d.click(f.LblKmLj[0]);
    ASSERT_EQ(pf->started.size(), 1u);
    EXPECT_EQ(pf->started[0].program, folder + "/osks.exe");
    d.click(f.LblKmLj[9]);
    ASSERT_EQ(pf->started.size(), 2u);
    EXPECT_EQ(pf->started[1].program, dir.path() + "/cad");

    // Module 11's program is missing: the expected message names the ".exe" path and the start
    // count stays at 2.
    d.ui.expectMsgBox(dir.path() + "/gone/netks.exe", MrOk);
    d.click(f.LblKmLj[8]);
    EXPECT_EQ(pf->started.size(), 2u);

    // Not installed: the download page with the row's id; nothing changes.
    d.click(f.LblKmLj[2]);
    // Row 2 has nothing registered, so its click opens the download page for id "05" instead of
    // starting anything. The row stays unlit and page 17 stays shown.
    EXPECT_EQ(pf->openedUrls, QStringList({cover::downloadPage("05")}));
    EXPECT_TRUE(cover::downloadPage("05").endsWith("down.asp?id=05"));
    EXPECT_EQ(f.ShapeKm[2].borderColor(), 0xC0C0C0u);
    EXPECT_EQ(pageShown(f.PicPro), 17);

    // A program that the system refuses to start names its path too.
    pf->startResult = false;
    d.ui.expectMsgBox(folder + "/osks.exe", MrOk);
    // Two programs were started before and startResult is now false, so the message box is the
    // only expected result.
    d.click(f.LblKmLj[0]);
}

// Menu entries 1 to 4 open pages 1, 9, 13 and 17, and only page 17 shows the rows. Ending on entry
// 1 checks a return from the last section. The about box is a modal form that is already unloaded
// when the click returns.
TEST_F(InfoFixture, InfoMenuOpensEachSectionAtItsFirstPage) {
    testsupport::Driver d;
    FrmFengmian& f = cover();
    EXPECT_FALSE(f.PicPro.visible());
    EXPECT_EQ(f.InfoPage, 0);
    // The about label of the start page opens the box too.
    d.ui.expectModal("FrmAbout");
    d.click(f.LblAbout);
    struct Case { int entry; int page; bool rows; };
    for (const Case c : {Case{1, 1, false}, Case{2, 9, false}, Case{3, 13, false}, Case{4, 17, true}, Case{1, 1, false}}) {
        // Made visible before each click so the check proves the menu click hides it again.
        f.PicTiKu.setVisible(true);
        d.click(f.LblPro[c.entry]);
        EXPECT_EQ(f.InfoPage, c.page);
        EXPECT_EQ(pageShown(f.PicPro), c.page);
        EXPECT_TRUE(f.PicPro.visible());
        for (Control* p : {&f.PicTiKu, &f.PicReg, &f.PicKaCH, &f.PicBiaoZhi}) EXPECT_FALSE(p->visible());
        EXPECT_EQ(rowsShown(f), c.rows) << c.entry;
    }

    // Entry 0 opens the about box; the panel and the page stay.
    d.click(f.LblNext);
    ASSERT_EQ(f.InfoPage, 2);
    d.ui.expectModal("FrmAbout");
    d.click(f.LblPro[0]);
    EXPECT_EQ(f.InfoPage, 2);
    EXPECT_TRUE(f.PicPro.visible());
    EXPECT_FALSE(cover::frmAbout().loaded());
}

// Paging crosses section borders (8 to 9, 12 to 13). At either end the click shows a message
// titled with AppTitle, closes the panel and leaves InfoPage where it was. The next menu click
// then restarts at that entry's first page.
TEST_F(InfoFixture, PagingRunsThroughTheSectionsAndClosesAtBothEnds) {
    testsupport::Driver d;
    FrmFengmian& f = cover();
    d.click(f.LblPro[1]);
    for (int p = 2; p <= 17; ++p) {
        d.click(f.LblNext);
        EXPECT_EQ(pageShown(f.PicPro), p);
        EXPECT_EQ(rowsShown(f), p == 17) << p;
    }
    d.click(f.LblLast);
    EXPECT_EQ(f.InfoPage, 16);
    EXPECT_FALSE(rowsShown(f));
    d.click(f.LblNext);

    // At the last page: the message, the panel closes, the page stays.
    d.ui.expectMsgBox(u8("已经到最后一页"), MrOk);
    d.click(f.LblNext);
    EXPECT_FALSE(f.PicPro.visible());
    EXPECT_EQ(f.InfoPage, 17);
    EXPECT_EQ(d.ui.shown.back().title, config().AppTitle);

    // The next menu click starts at the entry's first page.
    d.click(f.LblPro[3]);
    EXPECT_EQ(f.InfoPage, 13);
    d.click(f.LblPro[1]);
    d.ui.expectMsgBox(u8("已经到第一页"), MrOk);
    d.click(f.LblLast);
    EXPECT_FALSE(f.PicPro.visible());
    EXPECT_EQ(f.InfoPage, 1);
    d.click(f.LblPro[2]);
    EXPECT_EQ(f.InfoPage, 9);

    // A missing page leaves the panel empty; paging goes on.
    QFile::remove(config().DataDir + "9l0010.rar");
    // Cleared so page 10 is looked for on disk again rather than taken from the store.
    pictureStore().clear();
    d.click(f.LblNext);
    EXPECT_TRUE(f.PicPro.picture().isNull());
    // Paging past the empty page reaches page 11 as usual.
    d.click(f.LblNext);
    EXPECT_EQ(pageShown(f.PicPro), 11);
}

// Hovering gives the hovered label colour 0 and an underline while the rest keep 0x7C5C2B.
// Pressing with button value 2 at label 3's centre turns only that label white and clears every
// underline.
TEST_F(InfoFixture, InfoMenuColoursOnHoverAndPress) {
    testsupport::Driver d;
    FrmFengmian& f = cover();
    const uint32_t plain = 0x7C5C2B;
    d.hover(f.LblPro[2]);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(f.LblPro[i].foreColor(), i == 2 ? 0u : plain) << i;
        EXPECT_EQ(f.LblPro[i].fontUnderline(), i == 2) << i;
    }
    d.press(f, testsupport::Driver::centreX(f.LblPro[3]), testsupport::Driver::centreY(f.LblPro[3]), 2);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(f.LblPro[i].foreColor(), i == 3 ? 0xFFFFFFu : plain) << i;
        EXPECT_FALSE(f.LblPro[i].fontUnderline()) << i;
    }
}

// The four link labels open the four addresses in click order.
TEST_F(InfoFixture, LinksOpenTheVendorsAddresses) {
    testsupport::Driver d;
    FrmFengmian& f = cover();
    for (Control* c : {&f.LblWeb1, &f.LblWeb2, &f.LblQQ1, &f.LblQQ2}) d.click(*c);
    EXPECT_EQ(pf->openedUrls, QStringList({cover::kVendorSite1, cover::kVendorSite2, cover::kServiceChatPage,
                                           cover::kMessengerLink}));
    // A failed open shows nothing.
    pf->openResult = false;
    d.click(f.LblWeb1);
}

// Two rounds check that a reopened box shows the same texts. Label1(2) repeats Label1(1)'s
// caption, placed 15 units to its left. The folder line opens the working folder and adds a
// shortcut on each click. The shortcut is named after ModuleName plus "模块" and targets ProgramDir
// + "/" + ExeName. Round 0 clicks just below y = 1905, on a separator line; round 1 clicks the
// bare surface. Both close the box, and the button closes it too.
TEST_F(InfoFixture, AboutBoxTextsAndClicks) {
    testsupport::Driver d;
    cover();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        d.ui.expectModal("FrmAbout", [&](Form& form) {
            auto& a = static_cast<cover::FrmAbout&>(form);
            EXPECT_DOUBLE_EQ(a.scaleWidth(), 6780);
            EXPECT_DOUBLE_EQ(a.scaleHeight(), 4365);
            EXPECT_EQ(a.caption(), config().AppTitle);
            EXPECT_EQ(a.Label1(1).caption(), config().AppTitle + "\r\n\r\n── " + config().ModuleTitle);
            EXPECT_EQ(a.Label1(2).caption(), a.Label1(1).caption());
            EXPECT_DOUBLE_EQ(a.Label1(2).left() + 15, a.Label1(1).left());
            EXPECT_EQ(a.Label1(0).caption(), u8("软件版本: V1.0.0"));
            EXPECT_EQ(a.Label1(3).caption(), u8("系统工作目录: ") + dir.path());
            EXPECT_EQ(a.Label1(3).toolTipText(), dir.path());
            EXPECT_DOUBLE_EQ(a.Label1(3).width(), 5580);

            // Labels and the icon keep the box open.
            for (Control* c : {&a.Image1, &a.Label1(0), &a.Label1(1), &a.Label1(4), &a.Label1(6)}) {
                d.click(*c);
                ASSERT_TRUE(cover::frmAbout().loaded()) << c->name().toStdString() << c->index();
            }
            // The folder line: folder and shortcut, twice.
            d.click(a.Label1(3));
            d.click(a.Label1(3));
            ASSERT_TRUE(cover::frmAbout().loaded());
            EXPECT_EQ(pf->openedFolders, QStringList({dir.path(), dir.path()}));
            ASSERT_EQ(pf->shortcuts.size(), 2u);
            EXPECT_EQ(pf->shortcuts[0].name, u8("字处理模块"));
            EXPECT_EQ(pf->shortcuts[0].target, dir.path() + "/examsim");
            EXPECT_EQ(pf->shortcuts[0].workingDir, dir.path());
            EXPECT_TRUE(pf->shortcuts[0].environment.isEmpty()) << "the program in its own folder needs nothing";
            // Cleared so the next round's counts start from zero.
            pf->openedFolders.clear();
            pf->shortcuts.clear();
            // A separator line or the bare surface closes it (by round).
            if (round == 0) d.click(a, 3000, 1905 + 5);
            else d.click(a, 6600, 200);
            EXPECT_FALSE(cover::frmAbout().loaded());
        });
        d.click(cover().LblAbout);
    }
    d.ui.expectModal("FrmAbout", [&](Form& form) { d.click(static_cast<cover::FrmAbout&>(form).Command1); });
    d.click(cover().LblAbout);
    EXPECT_FALSE(cover::frmAbout().loaded());
}

// With the button focused, Enter and Space close the box while Escape, Tab and A leave it open. An
// open box is then closed by its button so the modal call returns, and pending() confirms the
// expectation was used.
TEST_F(InfoFixture, AboutBoxClosesOnEnterAndSpaceOnItsButton) {
    testsupport::Driver d;
    cover();
    struct Case { const char* key; int code; bool closes; };
    for (const Case c : {Case{"Enter", KeyReturn, true}, Case{"Space", KeySpace, true}, Case{"Escape", KeyEscape, false},
                         Case{"Tab", KeyTab, false}, Case{"A", KeyA, false}}) {
        SCOPED_TRACE(c.key);
        d.ui.expectModal("FrmAbout", [&](Form& form) {
            auto& a = static_cast<cover::FrmAbout&>(form);
            // The button holds the focus from the start.
            EXPECT_EQ(a.activeControl(), &a.Command1);
            d.key(a, c.code);
            EXPECT_EQ(cover::frmAbout().loaded(), !c.closes);
            if (cover::frmAbout().loaded()) d.click(a.Command1);
        });
        d.click(cover().LblAbout);
        EXPECT_FALSE(d.ui.pending());
        EXPECT_FALSE(cover::frmAbout().loaded());
    }
}

// Both '/' and the tab in the name become '_' in the file name. The Name line keeps '/' but writes
// the tab as "\t". Exec is quoted and Path is not.
TEST(DesktopEntry, WritesTheLauncherFileExactly) {
    QTemporaryDir tmp;
    const QString desk = tmp.path() + "/Desktop";
    ASSERT_TRUE(QDir().mkpath(desk));
    const QString name = u8("字处理/A\t模块");
    ASSERT_TRUE(writeDesktopEntry(desk, name, "/opt/exam sim/examsim", "/opt/exam sim"));
    const QString file = desk + u8("/字处理_A_模块.desktop");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), u8("[Desktop Entry]\nType=Application\nName=字处理/A\\t模块\n"
                                                 "Exec=\"/opt/exam sim/examsim\"\nPath=/opt/exam sim\n"));
    f.close();
    // Mask 0x7777 keeps all four Qt permission groups; the file must be rwx for owner and user and
    // r-x for group and others.
    EXPECT_EQ(QFile::permissions(file) & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Written again over the old one.
    ASSERT_TRUE(writeDesktopEntry(desk, name, "/opt/other", "/opt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("Exec=\"/opt/other\""));
    // No desktop folder: nothing written.
    EXPECT_FALSE(writeDesktopEntry(tmp.path() + "/none", name, "/x", "/"));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/none"));
}
