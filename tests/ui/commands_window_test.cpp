// The File and Help commands, closing the window, and the user's decimal
// separator read at start and again on a locale change.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <string>

#include "platform/auto_size_label.h"
#include "platform/speed_button.h"
#include "window_driver.h"

using namespace vantrel;

class CommandsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowDriver> w;

    void ChooseFromMenu(int heading, QAction *item)
    {
        TVantrelMainForm &form = w->Form();
        QAction *title = form.MainMenu->actions().at(heading);
        QTest::mouseClick(form.MainMenu, Qt::LeftButton, {}, form.MainMenu->actionGeometry(title).center());
        QMenu *menu = title->menu();
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void cleanup()
    {
        if (w) {
            VERIFY_DRIVER_ENDED_CLEANLY(*w);
        }
        w.reset();
    }

    void exitEndsWithoutAQuestion_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("File, Exit") << 0;
        QTest::newRow("the Exit speed button") << 1;
        QTest::newRow("the close box") << 2;
    }

    void exitEndsWithoutAQuestion()
    {
        QFETCH(int, way);
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
        TVantrelMainForm &form = w->Form();
        w->TypeInto(form.CurrPriEd, QStringLiteral("300"));
        if (way == 0)
            ChooseFromMenu(0, form.FileExitItem);
        else if (way == 1)
            QTest::mouseClick(form.SpeedButton5, Qt::LeftButton);
        else
            QVERIFY(form.close());
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(w->Boxes().Empty());
    }

    // Using the speed bar moves no focus, so it runs no exit check.
    void speedButtonRunsNoCheck()
    {
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
        TVantrelMainForm &form = w->Form();
        w->TypeInto(form.CurrPriEd, QStringLiteral("1"));
        QTest::mouseClick(form.SpeedButton5, Qt::LeftButton);
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(w->Boxes().Empty());
    }

    void helpCommandsRunWhatStartUpGave()
    {
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
        TVantrelMainForm &form = w->Form();
        ChooseFromMenu(1, form.HelpContentsItem);  // nothing given: nothing happens
        QStringList ran;
        form.SetHelpCommands(
            {[&ran] { ran << QStringLiteral("contents"); }, [&ran] { ran << QStringLiteral("search"); },
             [&ran] { ran << QStringLiteral("how to use"); }, [&ran] { ran << QStringLiteral("about"); }});
        ChooseFromMenu(1, form.HelpContentsItem);
        ChooseFromMenu(1, form.HelpAboutItem);
        for (QAction *hidden : {form.HelpSearchItem, form.HelpHowToUseItem}) {
            hidden->setEnabled(true);  // hidden and greyed: reached only from code
            hidden->trigger();
        }
        QCOMPARE(ran, (QStringList{QStringLiteral("contents"), QStringLiteral("about"),
                                   QStringLiteral("search"), QStringLiteral("how to use")}));
        QVERIFY(form.isVisible());
    }

    // The hidden File commands run their dialogs modally and ignore how
    // they were closed.
    void hiddenFileCommandsRunTheirDialogs()
    {
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
        TVantrelMainForm &form = w->Form();
        for (QAction *item : {form.FileNewItem, form.FileSaveItem, form.FileOpenItem, form.FileSaveAsItem,
                              form.FilePrintItem, form.FilePrintSetupItem, form.FileOpenItem}) {
            item->setEnabled(true);
            item->trigger();
            w->Settle();
        }
        QStringList kinds;
        for (const SeenBox &box : w->Boxes().Take()) kinds << box.kind;
        QCOMPARE(kinds, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("QFileDialog"),
                                     QStringLiteral("QPrintDialog"), QStringLiteral("QPageSetupDialog"),
                                     QStringLiteral("QFileDialog")}));
        QVERIFY(form.isVisible());
        QCOMPARE(form.ResLbl->text(), QStringLiteral(" "));
    }

    // The starting line length is written with the user's separator, so the
    // window calculates at its defaults wherever it runs.
    void startingLengthUsesTheUsersSeparator_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << QStringLiteral(".");
        QTest::newRow("comma") << QStringLiteral(",");
        QTest::newRow("arabic decimal separator") << QString(QChar(0x066B));
    }

    void startingLengthUsesTheUsersSeparator()
    {
        QFETCH(QString, separator);
        w = std::make_unique<WindowDriver>([separator] { return separator.toStdString(); });
        QVERIFY(w->Shown());
        TVantrelMainForm &form = w->Form();
        QCOMPARE(form.LineLengthEd->text(), QStringLiteral("0") + separator + QStringLiteral("100"));
        w->Calculate();
        QCOMPARE(w->Boxes().TakeTexts(), QStringList());
        QCOMPARE(form.ResLbl->text(), QStringLiteral("0"));
        QCOMPARE(form.ReactLbl->text(), QStringLiteral("0"));
    }

    void localeChangeRereadsTheSeparator()
    {
        auto separator = std::make_shared<QString>(QStringLiteral("."));
        w = std::make_unique<WindowDriver>([separator] { return separator->toStdString(); });
        QVERIFY(w->Shown());
        TVantrelMainForm &form = w->Form();
        *separator = QStringLiteral(",");
        QCOMPARE(form.DecimalSeparator(), std::string("."));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(form.DecimalSeparator(), std::string(","));

        // The starting text was written with the old separator and is no
        // number any more: entering the field says so.
        w->TypeInto(form.LineLengthEd, QStringLiteral("0"));
        w->Tab();
        QCOMPARE(w->Boxes().TakeTexts(),
                 (QStringList{QStringLiteral("Vantrel: '0.100' is not a valid floating point value."),
                              QStringLiteral("Warning: Line length must be greater than zero.")}));
        QCOMPARE(form.LineLengthEd->text(), QStringLiteral("0,1"));
    }

    void theSystemsSeparatorIsTheDefault()
    {
        w = std::make_unique<WindowDriver>();
        QVERIFY(w->Shown());
        QCOMPARE(QString::fromStdString(w->Form().DecimalSeparator()),
                 QLocale::system().decimalPoint().left(1));
    }
};

QTEST_MAIN(CommandsWindowTest)
#include "commands_window_test.moc"
