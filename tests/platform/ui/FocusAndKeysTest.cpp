/*
 * Exercises focus, key and error handling layered over Qt widgets. The fixture builds a dialog
 * with two group boxes of two line edits each. It hooks the enter and exit handlers of every edit
 * and box through ControlEvents so that each one appends "name+" or "name-" to a shared log. The
 * tests then move the focus around and compare the log. Exit handlers can veto a move by
 * refocusing or by throwing, and key handlers can rewrite or swallow keys. The last tests cover
 * WindowKeys (Enter as Tab, Esc to close) and the way click handlers report failures.
 */
#include "UiTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/WindowKeys.h"
#include "support/ScriptedDialogService.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Two group boxes with two edits each, and the log of enter and exit events.
class FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        for (const char *group : {"grpA", "grpB"}) {
            auto *box = new QGroupBox(&window);
            box->setObjectName(QString::fromLatin1(group));
            auto *inner = new QVBoxLayout(box);
            for (int i = 1; i <= 2; ++i) {
                auto *edit = new QLineEdit(box);
                edit->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(group)).arg(i));
                inner->addWidget(edit);
                // Both the edits and the boxes are watched, which is what puts container entries
                // such as "grpA-" into the log.
                watch(edit);
            }
            layout->addWidget(box);
            watch(box);
        }
        // The window is shown and active before grpA1 is focused, so every test starts from the
        // same control. Clearing the log then drops whatever that first focus fired.
        ShowActive(window);
        edit("grpA1")->setFocus();
        log.clear();
    }
    void watch(QWidget *widget)
    {
        ControlEvents::Of(widget).OnEnter = [this, widget] { log << widget->objectName() + QStringLiteral("+"); };
        ControlEvents::Of(widget).OnExit = [this, widget] { log << widget->objectName() + QStringLiteral("-"); };
    }
    // findChild searches recursively, so it reaches the edits inside the group boxes. It returns
    // null for a name that is not there.
    QLineEdit *edit(const char *name) { return window.findChild<QLineEdit *>(QString::fromLatin1(name)); }

    QDialog window;
    QStringList log;
};


TEST_F(FocusTest, EnterAndExitFollowTheFocusThroughContainers)
{
    edit("grpA2")->setFocus();
    // A move inside one box logs only the two edits. The box itself is neither left nor entered.
    EXPECT_EQ(log, (QStringList{"grpA1-", "grpA2+"}));
    log.clear();
    edit("grpB1")->setFocus();
    // Crossing boxes logs the exit of the edit, then of its box, then the enter of the new box,
    // then of its edit.
    EXPECT_EQ(log, (QStringList{"grpA2-", "grpA-", "grpB+", "grpB1+"}));
    EXPECT_EQ(FocusTracker::ActiveControl(&window), edit("grpB1"));
}

TEST_F(FocusTest, AnotherWindowTakingTheFocusExitsNothing)
{
    QDialog box;
    box.setWindowTitle(QStringLiteral("Mensagem"));
    auto *ok = new QPushButton(QStringLiteral("OK"), &box);
    (void)ok;
    // Showing and closing a second top-level dialog takes the activation away and gives it back.
    // The empty log shows that this counts as neither leaving nor entering a control.
    ShowActive(box);
    box.close();
    ShowActive(window);
    EXPECT_TRUE(log.isEmpty()) << log.join(u' ').toStdString();
    EXPECT_TRUE(edit("grpA1")->hasFocus());
}

TEST_F(FocusTest, AnExitHandlerMayPutTheFocusBack)
{
    // This replaces grpA1's logging exit handler, so "check" is the only entry. The exit refocuses
    // the control being left, the move is dropped, and neither grpA- nor any grpB entry appears.
    ControlEvents::Of(edit("grpA1")).OnExit = [this] {
        log << QStringLiteral("check");
        edit("grpA1")->setFocus();
    };
    edit("grpB2")->setFocus();
    EXPECT_TRUE(edit("grpA1")->hasFocus());
    EXPECT_EQ(log, (QStringList{"check"})) << "the move to grpB2 is dropped";
}

TEST_F(FocusTest, AFailingExitKeepsTheFocusAndReportsTheError)
{
    // The scripted service answers the error box with Ok and records its text, so no real dialog
    // waits for a user.
    ScopedScriptedDialogs dialogs;
    dialogs->Answer(DialogService::Ok);
    ControlEvents::Of(edit("grpA1")).OnExit = [] { throw Exception(QStringLiteral("Valor inválido")); };
    edit("grpA2")->setFocus();
    EXPECT_TRUE(edit("grpA1")->hasFocus());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor inválido"));

    // The same veto through Abort instead of a thrown Exception.
    ControlEvents::Of(edit("grpA1")).OnExit = [] { Abort(); };
    edit("grpA2")->setFocus();
    EXPECT_TRUE(edit("grpA1")->hasFocus()) << "a silent abort keeps the focus, with no message";
}

TEST_F(FocusTest, KeyHandlersMaySwallowOrChangeKeys)
{
    QLineEdit *target = edit("grpA1");
    // The character arrives by reference. A null QChar drops it and any other value replaces it,
    // so typing "axb" leaves "AB".
    ControlEvents::Of(target).OnKeyPress = [](QChar &key) {
        if (key == u'x')
            key = QChar();
        else
            key = key.toUpper();
    };
    int f10 = 0;
    // OnKeyDown sees key codes rather than characters. Setting the code to 0 swallows F10, and the
    // counter shows the handler ran exactly once.
    ControlEvents::Of(target).OnKeyDown = [&](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F10) {
            ++f10;
            key = 0;
        }
    };
    TypeText(target, QStringLiteral("axb"));
    QTest::keyClick(target, Qt::Key_F10);
    EXPECT_EQ(target->text(), QStringLiteral("AB"));
    EXPECT_EQ(f10, 1);
}

TEST(WindowKeys, EnterMovesToTheNextControlExceptWhereItHasAMeaning)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *kept = new QLineEdit(&window);
    // Tag 1 opts this edit out of moving on Enter.
    SetTag(kept, 1);
    auto *memo = new DBMemo(&window);
    auto *grid = new DBGrid(&window);
    auto *last = new QLineEdit(&window);
    auto *disabled = new QLineEdit(&window);
    disabled->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{first, kept, memo, grid, last, disabled})
        layout->addWidget(w);
    WindowKeys keys(&window);
    keys.EnterMovesFocus = true;
    QChar pressed;
    // Records what the first edit receives, to show that Enter still reaches the control being
    // left as '\r'.
    ControlEvents::Of(first).OnKeyPress = [&](QChar &key) { pressed = key; };
    ShowActive(window);

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(kept->hasFocus());
    EXPECT_EQ(pressed, QChar(u'\r')) << "the control left still hears its Enter";
    QTest::keyClick(kept, Qt::Key_Return);
    EXPECT_TRUE(kept->hasFocus()) << "Tag 1 keeps Enter";
    memo->setFocus();
    // A memo keeps Enter for itself and inserts a newline.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
    grid->setFocus();
    // The grid also keeps Enter, and the focus stays there.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(grid->hasFocus());
    last->setFocus();
    // The keypad Enter key behaves like Return.
    QTest::keyClick(last, Qt::Key_Enter);
    EXPECT_TRUE(first->hasFocus()) << "the disabled edit is skipped and the tab order wraps";
}

TEST(WindowKeys, EscClosesTheWindowOnlyWhenAsked)
{
    // QPointer turns null once the window is deleted, and WA_DeleteOnClose makes closing delete
    // it.
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *edit = new QLineEdit(window);
    (void)edit;
    // WindowKeys is parented to the window and goes away with it.
    auto *keys = new WindowKeys(window);
    int keysSeen = 0;
    keys->OnKeyDown = [&](int &, Qt::KeyboardModifiers) { ++keysSeen; };
    ShowActive(*window);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // The OnKeyDown hook sees Esc even when EscCloses is off.
    EXPECT_EQ(keysSeen, 1);
    keys->EscCloses = true;
    QTest::keyClick(edit, Qt::Key_Escape);
    // Deletion on close goes through a posted DeferredDelete event, which has to be delivered
    // before the pointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST(ControlEvents, ButtonHandlersAbortSilentlyAndReportFailures)
{
    ScopedScriptedDialogs dialogs;
    QPushButton btnGravar(QStringLiteral("Gravar"));
    int runs = 0;
    OnClick(&btnGravar, [&] {
        ++runs;
        // The first run aborts silently. The second throws, and that exception is reported as an
        // error box.
        if (runs == 1)
            Abort();
        throw Exception(QStringLiteral("Não foi possível gravar"));
    });
    btnGravar.click();
    EXPECT_TRUE(dialogs->shown().empty()) << "a silent abort shows nothing";
    // The Ok answer is queued before the click that fails, so the error box is answered.
    dialogs->Answer(DialogService::Ok);
    btnGravar.click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Error);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível gravar"));
    // A tag starts at 0, and SetTag stores an integer that Tag reads back.
    EXPECT_EQ(Tag(&btnGravar), 0);
    SetTag(&btnGravar, 7);
    EXPECT_EQ(Tag(&btnGravar), 7);
}

} // namespace
