/*
 * Builds the about box entirely in code: a drawn icon, a two-layer title, version, working-folder,
 * credit and notice labels, etched separator lines and an OK button. The constructor fixes every
 * control's place and wires the clicks. Form_Load then fills the captions from the module
 * configuration, scales the title pair and centres the window on the screen. A click on the folder
 * label opens the program folder and puts a desktop shortcut to it. showAbout shows the box
 * through the shared slot and, if the slot still holds that same box afterwards, unloads it.
 */
#include "cover/frm_about.h"

#include <QImage>
#include <QPainter>

#include "core/hand_cursor.h"
#include "core/platform.h"
#include "core/state.h"
#include "core/text.h"
#include "cover/frm_fengmian.h"

namespace cover {

using namespace core;

const char* const kAboutCredit = "Tesmar 软件工作室 出品";
const char* const kAboutNotice =
    "本软件供考生练习和模拟考试使用，题目内容与正式考试无关。未经许可，不得复制、传播本软件或将其用于商业用途。";

// Each part is placed without padding, so 2, 1 and 7 give "V2.1.7" after the prefix.
QString versionLine(int major, int minor, int revision) {
    return QStringLiteral("软件版本: V%1.%2.%3").arg(major).arg(minor).arg(revision);
}

namespace {

Picture aboutIcon() {
    // The icon is drawn once, on the first call, and every later call returns that same Picture
    // from the function-local static.
    static const Picture pic = [] {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2F, 0x6F, 0xB5));
        p.setPen(QPen(QColor(0x1E, 0x4F, 0x8A), 1));
        // The 1.5 inset lets the 1-pixel pen fall on whole pixels, and the 29-wide square ends at
        // 30.5, so the outline stays inside the 32x32 image.
        p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
        // A page with lines of text.
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(9, 6, 14, 20));
        p.setPen(QPen(QColor(0x5B, 0x94, 0xD3), 1.5));
        // Four rules at y 11, 15, 19 and 23, from x 11 to 21, all inside the page rectangle that
        // spans y 6 to 26 and x 9 to 23.
        for (int y : {11, 15, 19, 23}) p.drawLine(QPointF(11, y), QPointF(21, y));
        // Painting ends before the image is wrapped in a Picture.
        p.end();
        return Picture(img);
    }();
    return pic;
}

} // namespace

FrmAbout::FrmAbout()
    : Form("FrmAbout"),
      Image1(add(Kind::Image, "Image1")),
      Command1(add(Kind::CommandButton, "Command1")) {
    setBorderStyle(3);
    setShowInTaskbar(false);
    // Client area 6780 x 4365.
    setWidth(6780 + (width() - scaleWidth()));
    setHeight(4365 + (height() - scaleHeight()));
    Image1.move(120, 120, 480, 480);
    Image1.setPicture(aboutIcon());

    // Labels: the title pair (white copy behind), version, folder, credit
    // and notice.
    for (int i : {2, 1, 0, 3, 6, 4}) {
        Control& l = addElement(Kind::Label, "Label1", i);
        l.setBackStyle(0);
    }
    for (int i : {1, 2}) {
        Label1(i).setFontName(QStringLiteral("宋体"));
        Label1(i).setFontBold(true);
        Label1(i).setFontSize(12);
        Label1(i).setAutoSize(true);
    }
    Label1(1).setForeColor(0x800000);
    Label1(2).setForeColor(0xFFFFFF);
    // The coloured title sits 15 twips right of and below the white one; Form_Load sets these same
    // places again, scaled by ScaleX and ScaleY.
    Label1(1).move(735, 135);
    Label1(2).move(720, 120);
    Label1(0).move(480, 1320);
    Label1(0).setAutoSize(true);
    // A fixed 5580 x 180 box without AutoSize, so a long path is cut at this width.
    Label1(3).move(480, 1560, 5580, 180);
    Label1(3).setMousePointer(PtrCustom);
    Label1(3).setMouseIcon(handCursorFile());
    Label1(6).move(480, 2070);
    Label1(6).setAutoSize(true);
    Label1(6).setCaption(QString::fromUtf8(kAboutCredit));
    Label1(4).move(480, 3600, 4890, 660);
    Label1(4).setCaption(QString::fromUtf8(kAboutNotice));

    // Etched separators: a grey line with a white one 15 twips below.
    const double ys[] = {1905, 2385, 3480};
    for (int k = 0; k < 3; ++k) {
        Control& grey = addElement(Kind::Line, "Line1", 2 * k);
        grey.setLine(360, ys[k], 6300, ys[k]);
        grey.setBorderColor(0x808080);
        Control& white = addElement(Kind::Line, "Line1", 2 * k + 1);
        white.setLine(360, ys[k] + 15, 6300, ys[k] + 15);
        white.setBorderColor(0xFFFFFF);
    }

    Command1.move(5520, 3720, 1005, 360);
    Command1.setCaption(QStringLiteral("确定"));

    // A click on the form background and a click on OK both unload; only the folder label runs the
    // folder and shortcut steps.
    onLoad = [this] { Form_Load(); };
    onClick = [this] { unload(); };
    Command1.onClick = [this](Control&) { unload(); };
    Label1(3).onClick = [this](Control&) { openFolderAndMakeShortcut(); };
}

void FrmAbout::Form_Load() {
    const ModuleConfig& cfg = config();
    // Centred on the screen.
    const ScreenInfo scr = platform().screen();
    // In twips: a 7000-wide window on a 19200-wide screen gets left (19200 - 7000) / 2 = 6100.
    move((scr.widthTwips - width()) / 2, (scr.heightTwips - height()) / 2);
    setCaption(cfg.AppTitle);
    Label1(1).move(735 * cfg.ScaleX, 135 * cfg.ScaleY);
    Label1(2).move(720 * cfg.ScaleX, 120 * cfg.ScaleY);
    // The caption is the app title, a blank line, then the module title after a dash; fitToCaption
    // then sizes the label to that text.
    Label1(1).setCaption(cfg.AppTitle + "\r\n\r\n── " + cfg.ModuleTitle);
    Label1(1).fitToCaption();
    // The white copy takes the finished caption of the coloured one, so the two always show the
    // same text.
    Label1(2).setCaption(Label1(1).caption());
    Label1(2).fitToCaption();
    Label1(0).setCaption(versionLine(kVersionMajor, kVersionMinor, kVersionRevision));
    Label1(0).fitToCaption();
    // The folder line keeps its width; the whole path is in its tooltip.
    Label1(3).setCaption(QStringLiteral("系统工作目录: ") + cfg.ProgramDir);
    Label1(3).setToolTipText(cfg.ProgramDir);
    // The credit caption was set in the constructor; only its size is fitted here.
    Label1(6).fitToCaption();
    // The only control that takes the focus: Enter and Space press it.
    setActiveControl(&Command1);
}

void FrmAbout::openFolderAndMakeShortcut() {
    // Each step on its own; nothing is reported.
    const ModuleConfig& cfg = config();
    resumeNext([&] { platform().openFolder(cfg.ProgramDir); });
    resumeNext([&] {
        // A folder run through EXAMSIM_HOME: the executable where it lies,
        // started on this folder.
        const QString exe = platform().exePath();
        const QStringList env = moduleEnvironment(cfg.ProgramDir, exe);
        // When moduleEnvironment returns variables, the shortcut targets the running executable
        // with them. When it returns none, the target is ExeName inside ProgramDir.
        const QString target = env.isEmpty() ? joinPath(cfg.ProgramDir, cfg.ExeName) : exe;
        platform().createDesktopShortcut(cfg.shortcutName(), target, cfg.ProgramDir, env);
    });
}

core::FormSlot<FrmAbout>& frmAbout() {
    // A single slot for the whole program, created on first use.
    static core::FormSlot<FrmAbout> slot;
    return slot;
}

void showAbout() {
    FrmAbout& box = frmAbout()();
    box.show(true);
    // peek is compared with the box just shown, so a box that was replaced while it was shown is
    // left alone.
    if (frmAbout().peek() == &box) box.unload();
}

} // namespace cover
