// The whole road of an equations practice sheet, as a teacher walks it: from the main menu
// through every page, with the questions answered, to the viewer holding the finished worksheet
// and answer key made by the real generators.
#include "activities.h"
#include "generation.h"
#include "generationwindow.h"
#include "graphsizepage.h"
#include "mainmenu.h"
#include "quizform.h"
#include "wizardtesthelpers.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <QScrollBar>

using namespace WizardTest;

class WizardRoadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { m_fixture.reset(); }
    void cleanup() { closeAllWindows(); }
    void practiceSheetFromMainMenuToViewer();
    void graphingPointsFromMainMenuToViewer();

private:
    Fixture m_fixture;
};

void WizardRoadTest::initTestCase()
{
    quietenOffscreenWarnings();
    registerAllActivities();
    QVERIFY(Generation::hasGenerator(ActivityType::PracticeSheet));
}

void WizardRoadTest::practiceSheetFromMainMenuToViewer()
{
    WizardTimings::setGenerationDelayMs(1000); // the real pause
    ActivitySettings &settings = ActivitySettings::instance();
    Navigation::showMainMenu();
    auto *menu = qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
    QVERIFY(menu);
    QTest::mouseClick(menu->activityButton(0), Qt::LeftButton);
    QCOMPARE(settings.activityType, ActivityType::PracticeSheet);

    // Maximum value: the proposed 25 replaced by 30.
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    auto *minMax = qobject_cast<ChooseMinMaxPage *>(page());
    minMax->maximumBox()->selectAll();
    QTest::keyClicks(minMax->maximumBox(), QStringLiteral("30"));
    QTest::mouseClick(minMax->nextButton(), Qt::LeftButton);

    // Skills: adding/subtracting and multiplying/dividing; no variables on both sides.
    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    QTest::mouseClick(skills->addSubtractBox(), Qt::LeftButton, {},
                      QPoint(10, skills->addSubtractBox()->height() / 2));
    QTest::mouseClick(skills->multiplyDivideBox(), Qt::LeftButton, {},
                      QPoint(10, skills->multiplyDivideBox()->height() / 2));
    m_fixture.prompts.answers.push_back(false);
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    QCOMPARE(m_fixture.prompts.texts(),
             QStringList(QStringLiteral(
                 "Do you want to have variables on both sides of the equation? (More challenging)")));

    // Twelve problems instead of twenty.
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    auto *howMany = qobject_cast<ChooseHowManyPage *>(page());
    QCOMPARE(howMany->countBox()->text(), QStringLiteral("20"));
    howMany->countBox()->selectAll();
    QTest::keyClicks(howMany->countBox(), QStringLiteral("12"));
    QTest::mouseClick(howMany->nextButton(), Qt::LeftButton);

    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    auto *heading = qobject_cast<ChooseHeadingPage *>(page());
    QCOMPARE(heading->headingBox()->text(), QStringLiteral("Solving Equations Practice"));
    heading->headingBox()->selectAll();
    QTest::keyClicks(heading->headingBox(), QStringLiteral("Unit 3 Review"));
    QTest::mouseClick(heading->nextButton(), Qt::LeftButton);

    // Blanks: Name and Date as proposed, and Class.
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    auto *blanks = qobject_cast<GetBlanksPage *>(page());
    QTest::mouseClick(blanks->classBox(), Qt::LeftButton, {}, QPoint(10, blanks->classBox()->height() / 2));
    QTest::mouseClick(blanks->nextButton(), Qt::LeftButton);

    QCOMPARE(settings.maxValue, 30.0);
    QCOMPARE(settings.minValue, 2.0);
    QVERIFY(settings.skills.addSubtract && settings.skills.multiplyDivide && !settings.skills.distributive);
    QVERIFY(!settings.variablesBothSides);
    QCOMPARE(settings.problemCount, 12.0);
    QCOMPARE(settings.heading, QStringLiteral("Unit 3 Review"));
    QVERIFY(settings.blankName && settings.blankDate && settings.blankClass && !settings.blankPeriod);

    // The generation window in front of the viewer, then the viewer alone.
    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QVERIFY(viewer && viewer->isVisible());
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(!window(QStringLiteral("WizBack")));
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(1)); // the one question, no error

    const QString quiz = viewer->quizBox().text();
    const QString answers = viewer->answerBox().text();
    QVERIFY(quiz.startsWith(QStringLiteral("Name______________________________________")));
    QVERIFY(quiz.contains(QStringLiteral("Class____________________")));
    QVERIFY(quiz.contains(QStringLiteral("  Unit 3 Review  \n")));
    QVERIFY(quiz.contains(QStringLiteral("Find the value of X in each equation below.\n\n\n")));
    QVERIFY(answers.startsWith(QStringLiteral("  Unit 3 Review  \n--  ANSWER KEY  --\n")));
    // Twelve numbered problems and twelve numbered answers, in order.
    for (int i = 1; i <= 12; ++i) {
        QVERIFY2(quiz.contains(QStringLiteral("%1) ").arg(i)), qPrintable(QString::number(i)));
        QVERIFY2(answers.contains(QRegularExpression(QStringLiteral("(^|\\n)%1\\)   -?\\d+\\n").arg(i))),
                 qPrintable(QString::number(i)));
    }
    // A thirteenth problem would start a line or follow a column's spaces; "(-13) " is an answer.
    QVERIFY(!quiz.contains(QRegularExpression(QStringLiteral("(^|[\\n ])13\\) "))));
    QCOMPARE(viewer->quizBox().caretPosition(), 0);
    QCOMPARE(viewer->answerBox().caretPosition(), 0);
}

void WizardRoadTest::graphingPointsFromMainMenuToViewer()
{
    ActivitySettings &settings = ActivitySettings::instance();
    Navigation::showMainMenu();
    auto *menu = qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
    QVERIFY(menu);
    for (const MainMenu::Button &button : MainMenu::activityButtons()) {
        if (button.code == ActivityType::GraphingPoints)
            QTest::mouseClick(menu->activityButton(button.index), Qt::LeftButton);
    }
    QCOMPARE(settings.activityType, ActivityType::GraphingPoints);

    // Squares of 150 twips, with numbers.
    QTRY_COMPARE(pageName(), QStringLiteral("GetGraphSize"));
    auto *graphSize = qobject_cast<GetGraphSizePage *>(page());
    QTest::keyClick(graphSize->sizeBar(), Qt::Key_End);
    QTest::mouseClick(graphSize->numbersBox(), Qt::LeftButton, {},
                      QPoint(10, graphSize->numbersBox()->height() / 2));
    QTest::mouseClick(graphSize->nextButton(), Qt::LeftButton);
    QCOMPARE(int(settings.graphSquareSize), 150);
    QVERIFY(settings.showNumberLabels);

    // Five pairs per graph, three graphs.
    QCOMPARE(pageName(), QStringLiteral("ChoosePatLen"));
    auto *patLen = qobject_cast<ChoosePatLenPage *>(page());
    patLen->valuesBox()->selectAll();
    QTest::keyClicks(patLen->valuesBox(), QStringLiteral("5"));
    QTest::mouseClick(patLen->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    auto *howMany = qobject_cast<ChooseHowManyPage *>(page());
    howMany->countBox()->selectAll();
    QTest::keyClicks(howMany->countBox(), QStringLiteral("3"));
    QTest::mouseClick(howMany->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);

    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(m_fixture.prompts.shown.empty());

    const QString quiz = viewer->quizBox().readableText();
    QVERIFY(quiz.contains(QStringLiteral("Mark the given points on each coordinate graph below.")));
    QCOMPARE(quiz.count(QStringLiteral("[graph]")), 3);
    QCOMPARE(viewer->answerBox().readableText().count(QStringLiteral("[graph]")), 3);
    for (int k = 1; k <= 3; ++k) {
        const QRegularExpression list(
            QStringLiteral("Points for Graph %1:(  \\(-?[1-6],-?[1-6]\\)  ){5}\\n").arg(k));
        QVERIFY2(quiz.contains(list), qPrintable(quiz));
    }
    // The graphs in the viewer: 1068 pixels shown at 4005 twips.
    const WorksheetDocument &sheet = viewer->quizBox();
    int pictures = 0;
    for (int p = 0; p < sheet.length(); ++p) {
        if (!sheet.isPictureAt(p))
            continue;
        ++pictures;
        QCOMPARE(sheet.pictureAt(p).size(), QSize(1068, 1068));
        QCOMPARE(sheet.pictureShownTwipsAt(p), QSizeF(4005, 4005));
    }
    QCOMPARE(pictures, 3);
}

QTEST_MAIN(WizardRoadTest)
#include "tst_wizard_road.moc"
