/*
 * Checks the lifecycle hooks of Form. LoggedForm appends a word to a caller-owned log from each
 * hook, answers its close query from mayClose, and swallows F5. One test follows a form that is
 * freed on close, from showing to deletion, including refused closes. The other checks that coming
 * back to a form after another window of the program closes fires only its activate hook.
 */
#include "UiTestSupport.h"

#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

class LoggedForm : public Form {
public:
    explicit LoggedForm(QStringList &log) : m_log(log)
    {
        setObjectName(QStringLiteral("frmTeste"));
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }
    void FormShow() override { m_log << QStringLiteral("show"); }
    void FormActivate() override { m_log << QStringLiteral("activate"); }
    void FormCloseQuery(bool &canClose) override
    {
        m_log << QStringLiteral("closequery");
        // The hook's assignment alone decides whether the close goes ahead.
        canClose = mayClose;
    }
    void FormClose() override { m_log << QStringLiteral("close"); }
    void FormKeyDown(int &key, Qt::KeyboardModifiers) override
    {
        if (key == Qt::Key_F5) {
            m_log << QStringLiteral("F5");
            // Setting the key to 0 swallows F5 so that the edit never receives it.
            key = 0;
        }
    }

    bool mayClose = false;
    QLineEdit *edit = nullptr;

private:
    // The log is held by reference, so the caller's list must outlive the form.
    QStringList &m_log;
};

} // namespace

TEST(Form, LifecycleOfAWindowFreedOnClose)
{
    QStringList log;
    QPointer<LoggedForm> form = new LoggedForm(log);
    // Once set, a close that passes the query deletes the form, which the QPointer detects.
    form->SetFreeOnClose(true);
    EXPECT_EQ(form->Name(), QStringLiteral("frmTeste"));
    ShowActive(*form);
    EXPECT_EQ(log, (QStringList{"show", "activate"}));

    log.clear();
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_F5);
    QTest::keyClick(form->edit, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()) << "Esc means nothing by itself";
    form->close();
    // reject goes through the same close query as close, so both attempts are refused.
    form->reject();
    EXPECT_TRUE(form->isVisible()) << "the close query refused twice";
    EXPECT_EQ(log, (QStringList{"F5", "closequery", "closequery"}));

    log.clear();
    form->mayClose = true;
    form->close();
    EXPECT_EQ(log, (QStringList{"closequery", "close"}));
    // The deletion is deferred and only happens once the posted events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "freed on close";
}

TEST(Form, ActivatedAgainAfterAnotherWindowOfTheProgram)
{
    QStringList log;
    LoggedForm form(log);
    form.mayClose = true;
    ShowActive(form);
    QStringList otherLog;
    LoggedForm other(otherLog);
    other.mayClose = true;
    ShowActive(other);
    other.close();
    log.clear();
    ShowActive(form);
    // Showing the form again does not repeat "show"; only "activate" fires.
    EXPECT_EQ(log, (QStringList{"activate"}));
}
