// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three document commands on a medium with and without its documents,
// the document viewer's window, its ways to close, and its print button.
#include "commandfakes.h"
#include "demo_medium.h"
#include "documents/document_commands.h"
#include "documents/richtextbox.h"
#include "documents/txtform.h"
#include "fixtures.h"
#include "pdfcheck.h"
#include "platform/msgboxstyle.h"
#include "platform/printer.h"
#include "shell/form1.h"
#include "shell/mediaprompt.h"
#include "widgets/button3d.h"
#include "widgets/designpalette.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QtTest>
#include <functional>

// Qt Test fixture: each private slot is one test, and a slot with a _data partner runs once for
// every row that partner adds, reading the row's columns with QFETCH.
class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void commandShowsItsDocument_data();
    void commandShowsItsDocument();
    void missingDocumentPrompts_data();
    void missingDocumentPrompts();
    void cancelAtThePromptEnds();
    void documentThatIsNotRtfPrompts();
    void documentsBesideTheProgram();
    void sameCommandTwiceStartsAfresh();
    void viewerWindow();
    void viewerIsCentred_data();
    void viewerIsCentred();
    void closing_data();
    void closing();
    void printQuestionNo();
    void printQuestionYesPrints();
    void printWithoutPrinter();
    void printJobFails();

private:
    using ModalCheck = std::function<void(txtForm*)>;
    // Runs check on the modal viewer once a command shows it, then closes it
    // with OK. Returns how many viewers were shown.
    int whileModal(const std::function<void()>& command, const ModalCheck& check);
};

namespace {

// One document command as a table row: the name used in row titles, the Form1 member holding its
// QAction, the file it opens under RichText, the exact viewer caption (the Ads List one ends in a
// space), and the code its media prompt names.
struct Command {
    const char* name;
    // A pointer to member, so rows exist before any Form1 does; tests apply it to their own window
    // with form.get()->*action.
    QAction* Form1::*action;
    const char* file;
    QString caption;
    QString code;
};

// Built once on first call and shared by every test; the data functions refer to rows by index 0
// to 2, so reordering the list changes what those rows test.
const QList<Command>& commands() {
    static const QList<Command> list = {
        {"Ads List", &Form1::mnuList, "KestrunAdsList.rtf",
         QStringLiteral("Kestrun Advertising Checklist "), QStringLiteral("CA001")},
        {"Notice", &Form1::mnuNotice, "notice.rtf", QStringLiteral("Notice"),
         QStringLiteral("ca001")},
        {"Print Registration Form", &Form1::mnuRegister, "Register.rtf",
         QStringLiteral("Quillon Software Registration Form"), QStringLiteral("CA002")},
    };
    return list;
}

// Writes the medium's three documents into folder/RichText.
void writeDocuments(const QString& folder) {
    // QVERIFY returns from this void helper when it fails, so a failed mkpath skips writing the
    // files and the caller's later checks are what fail.
    QVERIFY(QDir().mkpath(folder + "/RichText"));
    const QList<std::pair<QString, QByteArray>> docs = {{"KestrunAdsList.rtf", demo::adsListRtf()},
                                                        {"notice.rtf", demo::noticeRtf()},
                                                        {"Register.rtf", demo::registerRtf()}};
    for (const auto& [name, data] : docs) {
        QFile f(folder + "/RichText/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
}

// A medium with its documents in drive E:, the main window on it.
struct Medium {
    // Members are destroyed in reverse order, so form goes before env, the environment it was
    // built on.
    TestEnv env;
    QString folder;
    std::unique_ptr<Form1> form;
    // Without documents the folder stays empty but is still mapped as E:, which is the "disc
    // without documents" case.
    explicit Medium(bool withDocuments = true) {
        folder = env.makeFolder(QStringLiteral("cd"));
        if (withDocuments)
            writeDocuments(folder);
        env.mapDrive(QLatin1Char('E'), folder);
        env.app().MediaRoot = QStringLiteral("E:");
        form = std::make_unique<Form1>(env.app());
    }
};

class NoPrinterService : public PrinterService {
public:
    bool available() const override { return false; }
};

// Opens a viewer directly, not through a menu command: the caption is set, the file is loaded from
// E:\RichText through the app's file service, and it is shown non-modally so the test can click
// it. A failed load only warns; later checks expose it.
std::unique_ptr<txtForm> viewerWith(Medium& m, const QString& file, const QString& caption) {
    auto viewer = std::make_unique<txtForm>(m.env.app(), m.form.get());
    viewer->setWindowTitle(caption);
    if (!viewer->rtbText->LoadFile(*m.env.app().platform.files, "E:\\RichText\\" + file))
        qWarning("document not loaded");
    viewer->show();
    return viewer;
}

// A screen reader reads `line` (a table's cells by tabs), no marker of the
// text engine, at the document's own positions.
void readByScreenReader(QTextEdit& box, const QString& line) {
    // The whole text as the accessibility interface reports it, from 0 to its character count.
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    const QString read = text->text(0, text->characterCount());
    QVERIFY2(read.contains(line) && !read.contains(QChar(0xFDD0)), qPrintable(read));
    // QTextDocument counts a final paragraph separator that the accessible text does not have: a
    // document holding "abc" reports 4, the reader 3.
    QCOMPARE(text->characterCount(), box.document()->characterCount() - 1);
    // Only the first cell is searched in the document, for example "1972" of "1972\t00, 01, 02,
    // 03"; its position must equal where the whole line starts in the accessible text, so offsets
    // match one to one.
    const QString start = line.section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(read.indexOf(line),
             box.document()->find(start, 0, QTextDocument::FindCaseSensitively).selectionStart());
}

} // namespace

// The command does not return while the modal viewer runs its own event loop, so a 10 ms timer,
// which still fires inside that loop, finds the viewer, runs check and clicks OK, which lets the
// command return. The result counts the ticks that found a viewer; 0 means none became the active
// modal widget.
int TestDocuments::whileModal(const std::function<void()>& command, const ModalCheck& check) {
    int shown = 0;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* viewer = qobject_cast<txtForm*>(QApplication::activeModalWidget());
        // Ticks before the viewer exists, or while another kind of modal box is up, do nothing.
        if (!viewer)
            return;
        ++shown;
        if (check)
            check(viewer);
        QTest::mouseClick(viewer->SSCommand1, Qt::LeftButton);
    });
    poll.start();
    command();
    poll.stop();
    return shown;
}

// Each row names a command by its index in commands() and a line its document must show.
void TestDocuments::commandShowsItsDocument_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    QTest::newRow("Ads List") << 0 << QStringLiteral("1972\t00, 01, 02, 03");
    QTest::newRow("Notice") << 1 << QStringLiteral("Copyright and usage notice");
    QTest::newRow("Print Registration Form") << 2 << QStringLiteral("Send the completed form to:");
}

void TestDocuments::commandShowsItsDocument() {
    QFETCH(int, index);
    QFETCH(QString, line);
    const Command& cmd = commands()[index];
    Medium m;
    m.form->show();
    QMenuBar* bar = m.form->menuBar();
    // The row's member pointer applied to this window gives the command's QAction.
    QAction* action = m.form.get()->*cmd.action;
    // A command of the bar itself is clicked there, the pointer last seen
    // elsewhere: the bar is not told it left when the viewer opens.
    QVERIFY(QTest::qWaitForWindowActive(m.form.get()));
    QTest::mouseMove(m.form->windowHandle(), QPoint(200, 200));
    QPointer<txtForm> seen;
    // Commands sitting on the bar itself are clicked there like a user would; the others are
    // triggered directly.
    const bool onBar = bar->actions().contains(action);
    const auto choose = [&] { onBar ? clickMenuBarCommand(bar, action) : action->trigger(); };
    const int shown = whileModal([&] { choose(); },
                                 [&](txtForm* viewer) {
                                     seen = viewer;
                                     QCOMPARE(viewer->windowTitle(), cmd.caption);
                                     QVERIFY(viewer->isModal());
                                     QVERIFY(viewer->rtbText->isReadOnly());
                                     QVERIFY2(viewer->rtbText->Text().contains(line),
                                              qPrintable(viewer->rtbText->Text()));
                                     readByScreenReader(*viewer->rtbText, line);
                                     // A viewer opened by the command has no parent widget.
                                     QCOMPARE(viewer->parentWidget(), nullptr);
                                     // Nothing on the bar behind stays focused.
                                     QCOMPARE(bar->activeAction(), nullptr);
                                 });
    QCOMPARE(shown, 1);
    QVERIFY(m.env.messages().calls.isEmpty());
    QVERIFY(m.form->isEnabled());
    // QPointer turns null when its object is deleted, so this shows the viewer was destroyed on
    // closing, not just hidden.
    QVERIFY(seen.isNull()); // discarded once closed
    // No busy pointer is left once the command is over.
    QCOMPARE(m.env.app().platform.pointer.current(), MousePointer::Default);
}

// Six rows, each command twice: a drive letter with no volume, and the mapped medium without a
// RichText folder.
void TestDocuments::missingDocumentPrompts_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("driveEmpty");
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s, no disc", commands()[i].name) << i << true;
        QTest::addRow("%s, disc without documents", commands()[i].name) << i << false;
    }
}

void TestDocuments::missingDocumentPrompts() {
    QFETCH(int, index);
    QFETCH(bool, driveEmpty);
    const Command& cmd = commands()[index];
    Medium m(false);
    if (driveEmpty)
        m.env.app().MediaRoot = QStringLiteral("K:"); // a letter with no volume
    // The fake message service answers the single prompt with Retry.
    m.env.messages().replies = {MsgReply::Retry};
    const int shown = whileModal([&] { (m.form.get()->*cmd.action)->trigger(); }, nullptr);
    QCOMPARE(shown, 0);
    // Codes are compared exactly: Notice reports "ca001" in lower case, Ads List "CA001".
    QCOMPARE(m.env.app().MediaErrorCode, cmd.code);
    // One prompt with the command's own code; Retry does not try again.
    QCOMPARE(m.env.messages().calls.size(), 1);
    QCOMPARE(m.env.messages().calls[0].text, MediaPromptText(cmd.code));
    QCOMPARE(m.env.messages().calls[0].style, MsgStyle::RetryCancel);
    QCOMPARE(m.env.messages().calls[0].title, ProductTitle);
    // Retry leaves the program running; Cancel, in cancelAtThePromptEnds, raises the end count to
    // 1.
    QCOMPARE(m.env.endCount(), 0);
    QCOMPARE(m.env.app().platform.pointer.current(), MousePointer::Default);
    // No txtForm remains among the top-level widgets after the command.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(),
                         [](QWidget* w) { return qobject_cast<txtForm*>(w) != nullptr; }));
}

void TestDocuments::cancelAtThePromptEnds() {
    Medium m(false);
    m.env.messages().replies = {MsgReply::Cancel};
    m.form->mnuNotice->trigger();
    QCOMPARE(m.env.messages().calls.size(), 1);
    QVERIFY(m.env.messages().calls[0].text.startsWith(QStringLiteral("Error number: ca001")));
    QCOMPARE(m.env.endCount(), 1);
}

// A Register.rtf that exists but holds plain text must give the same prompt text as a missing one,
// with code CA002.
void TestDocuments::documentThatIsNotRtfPrompts() {
    Medium m(false);
    QDir().mkpath(m.folder + "/RichText");
    QFile f(m.folder + "/RichText/Register.rtf");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("This is not a rich-text document.");
    f.close();
    m.env.messages().replies = {MsgReply::Retry};
    QCOMPARE(whileModal([&] { m.form->mnuRegister->trigger(); }, nullptr), 0);
    QCOMPARE(m.env.messages().calls.size(), 1);
    QCOMPARE(m.env.messages().calls[0].text, MediaPromptText(QStringLiteral("CA002")));
}

void TestDocuments::documentsBesideTheProgram() {
    // MediaRoot is the program folder (the HWI switch); names in any letter case.
    TestEnv env;
    // The folder is lower case and the file upper case, yet the Notice command must still find and
    // show it.
    QVERIFY(QDir().mkpath(env.programDir() + "/richtext"));
    QFile f(env.programDir() + "/richtext/NOTICE.RTF");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(demo::noticeRtf());
    f.close();
    env.app().MediaRoot = env.programDir();
    Form1 form(env.app());
    QString caption;
    QCOMPARE(whileModal([&] { form.mnuNotice->trigger(); },
                        [&](txtForm* v) { caption = v->windowTitle(); }),
             1);
    QCOMPARE(caption, QStringLiteral("Notice"));
    QVERIFY(env.messages().calls.isEmpty());
}

// Each viewing must start at the top with no selection, though the first round leaves the scroll
// bar at its maximum and all the text selected.
void TestDocuments::sameCommandTwiceStartsAfresh() {
    Medium m;
    QList<txtForm*> viewers;
    for (int round = 0; round < 2; ++round) {
        whileModal([&] { m.form->mnuList->trigger(); },
                   [&](txtForm* v) {
                       viewers << v;
                       QScrollBar* bar = v->rtbText->verticalScrollBar();
                       QCOMPARE(bar->value(), 0);
                       QVERIFY(!v->rtbText->textCursor().hasSelection());
                       // The first viewing scrolls and selects; none of it may survive.
                       bar->setValue(bar->maximum());
                       v->rtbText->selectAll();
                   });
    }
    // Only the count is checked; the stored pointers are not used once their viewers close.
    QCOMPARE(viewers.size(), 2);
}

void TestDocuments::viewerWindow() {
    Medium m;
    const auto v = viewerWith(m, "notice.rtf", "Notice");
    QCOMPARE(v->objectName(), QStringLiteral("txtForm"));
    // At 15 twips a pixel: 7965 / 15 = 531 and 6690 / 15 = 446.
    QCOMPARE(v->size(), QSize(531, 446)); // 7965 x 6690 twips
    // Equal minimum and maximum sizes make the window fixed.
    QCOMPARE(v->minimumSize(), v->maximumSize());
    QVERIFY(v->windowFlags() & Qt::Tool);
    QVERIFY(v->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(v->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(v->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(v->rtbText->geometry(), QRect(8, 8, 513, 401));
    // OK reaches to 4 pixels left of the print button; both share the text's right edge.
    QCOMPARE(v->SSCommand1->geometry(), QRect(8, 416, 484, 25));
    QCOMPARE(v->SSCommand1->text(), QStringLiteral("OK"));
    // right() is left + width - 1: 496 + 25 - 1 = 520, the same as 8 + 513 - 1 for the text box.
    QCOMPARE(v->cmdprint->geometry(), QRect(496, 416, 25, 25));
    QCOMPARE(v->cmdprint->geometry().right(), v->rtbText->geometry().right());
    QVERIFY(v->cmdprint->text().isEmpty());
    QCOMPARE(v->cmdprint->iconSize(), QSize(16, 16));
    QCOMPARE(v->cmdprint->icon().availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    // The window background is the application's active Highlight colour.
    QCOMPARE(v->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Active, QPalette::Highlight));

    // The buttons show their focus, also under a style whose own focus frame
    // is a dotted line that hardly shows.
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    for (Button3D* b : {v->SSCommand1, v->cmdprint}) {
        b->setStyle(windows.get());
        v->rtbText->setFocus();
        // Each button is grabbed with focus on the text, then with focus on itself, so the two
        // images differ only by the focus drawing.
        const QImage plain = b->grab().toImage();
        b->setFocus();
        const QImage focused = b->grab().toImage();
        // Pixels 3 : 1 off the face, one per pixel of a side and its neighbour.
        int standOut = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                standOut += contrastRatio(focused.pixelColor(x, y), plain.pixelColor(x, y)) >= 3;
        // For the 25 x 25 print button this asks for at least 50 changed pixels.
        QVERIFY(standOut >= b->width() + b->height());
    }
}

void TestDocuments::viewerIsCentred_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("topLeft");
    // Centred with halves rounded up: (800 - 531) / 2 = 134.5 gives 135 and (600 - 446) / 2 = 77;
    // for 1024 x 768, 246.5 gives 247 and 161.
    QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(135, 77);
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(247, 161);
}

void TestDocuments::viewerIsCentred() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, topLeft);
    Medium m;
    m.env.setScreenPixels(screen.width(), screen.height());
    txtForm v(m.env.app(), m.form.get());
    QCOMPARE(v.pos(), topLeft);
}

void TestDocuments::closing_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("double-click in the text") << 1;
    QTest::newRow("close box") << 2;
}

void TestDocuments::closing() {
    QFETCH(int, way);
    Medium m;
    m.form->show();
    const auto v = viewerWith(m, "KestrunAdsList.rtf", "Kestrun Advertising Checklist ");
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    // The main window is disabled first, so every way of closing must enable it again.
    m.form->setEnabled(false);
    switch (way) {
    case 0:
        QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
        break;
    case 1:
        // A double-click inside the text closes the viewer too.
        QTest::mouseDClick(v->rtbText->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        break;
    default:
        v->close();
        break;
    }
    // Polled, as the window may hide only after further events are processed.
    QTRY_VERIFY(!v->isVisible());
    QVERIFY(m.form->isEnabled());
    QVERIFY(m.env.messages().calls.isEmpty());
}

void TestDocuments::printQuestionNo() {
    Medium m;
    auto printer = std::make_shared<PrinterService>();
    const QString pdf = m.env.root() + "/no.pdf";
    printer->setOutputPdf(pdf);
    m.env.app().platform.printer = printer;
    // The question puts the caption after "Would you like to print the " and two line breaks, then
    // "?"; the Ads List caption's own trailing space gives " ?".
    for (const auto& [file, caption, question] :
         {std::tuple{"KestrunAdsList.rtf", "Kestrun Advertising Checklist ",
                     "Would you like to print the \r\n\r\nKestrun Advertising Checklist ?"},
          std::tuple{"notice.rtf", "Notice", "Would you like to print the \r\n\r\nNotice?"}}) {
        // Cleared each round so that index 0 is this round's question.
        m.env.messages().calls.clear();
        m.env.messages().replies = {MsgReply::No};
        const auto v = viewerWith(m, file, caption);
        QTest::mouseClick(v->cmdprint, Qt::LeftButton);
        // The question only; nothing printed, no second message.
        QCOMPARE(m.env.messages().calls.size(), 1);
        QCOMPARE(m.env.messages().calls[0].text, QString::fromLatin1(question));
        QCOMPARE(m.env.messages().calls[0].style, MsgStyle::YesNo + MsgStyle::Question);
        QCOMPARE(m.env.messages().calls[0].title, ProductTitle);
        QCOMPARE(m.env.app().MessageText, QString::fromLatin1(question));
        // The reply is kept as text: "7" for No here, "6" for Yes in printQuestionYesPrints.
        QCOMPARE(m.env.app().MessageReply, QStringLiteral("7"));
        // No PDF at the output path means nothing was printed.
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(v->isVisible());
    }
}

void TestDocuments::printQuestionYesPrints() {
    Medium m;
    auto printer = std::make_shared<PrinterService>();
    const QString pdf = m.env.root() + "/list.pdf";
    printer->setOutputPdf(pdf);
    m.env.app().platform.printer = printer;
    // Yes answers the print question, Ok the completion message that follows.
    m.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    const auto v = viewerWith(m, "KestrunAdsList.rtf", "Kestrun Advertising Checklist ");
    QTest::mouseClick(v->cmdprint, Qt::LeftButton);
    QCOMPARE(m.env.messages().calls.size(), 2);
    QCOMPARE(m.env.app().MessageReply, QStringLiteral("6"));
    QCOMPARE(m.env.messages().calls[1].text, QStringLiteral("Printing complete!"));
    QCOMPARE(m.env.messages().calls[1].style, MsgStyle::Exclamation);
    QCOMPARE(m.env.messages().calls[1].title, ProductTitle);
    QVERIFY(pdfPageCount(pdf) >= 1);
    // The words are checked only when pdftotext is present; otherwise the page count is the only
    // check.
    if (havePdfToText()) {
        QStringList words;
        for (const PdfWord& w : pdfWords(pdf))
            words << w.text;
        QVERIFY(words.contains(QStringLiteral("Checklist")));
        QVERIFY(words.contains(QStringLiteral("1999")));
    }
    QCOMPARE(m.env.app().platform.pointer.current(), MousePointer::Default);
    QVERIFY(v->isVisible());
}

void TestDocuments::printWithoutPrinter() {
    Medium m;
    // A printer service whose available() is false, swapped in before the viewer opens.
    m.env.app().platform.printer = std::make_shared<NoPrinterService>();
    m.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    const auto v = viewerWith(m, "notice.rtf", "Notice");
    QTest::mouseClick(v->cmdprint, Qt::LeftButton);
    QCOMPARE(m.env.messages().calls.size(), 2);
    QVERIFY(m.env.messages().calls[1].text.startsWith(QStringLiteral("No printer is available.")));
    QCOMPARE(m.env.messages().calls[1].title, ProductTitle);
    // Lacking a printer does not end the program.
    QCOMPARE(m.env.endCount(), 0);
    QCOMPARE(m.env.app().platform.pointer.current(), MousePointer::Default);
}

void TestDocuments::printJobFails() {
    Medium m;
    auto printer = std::make_shared<PrinterService>();
    // The output folder is never created, so the job cannot write its PDF and the second message
    // must report that nothing was printed.
    printer->setOutputPdf(m.env.root() + "/no/such/folder/x.pdf");
    m.env.app().platform.printer = printer;
    m.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    const auto v = viewerWith(m, "Register.rtf", "Quillon Software Registration Form");
    QTest::mouseClick(v->cmdprint, Qt::LeftButton);
    QCOMPARE(m.env.messages().calls.size(), 2);
    QVERIFY(m.env.messages().calls[1].text.startsWith(QStringLiteral("Nothing was printed.")));
    QVERIFY(m.env.messages().calls[1].text != QStringLiteral("Printing complete!"));
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
