/*
 * Checks CommandLine::read against a table of argument lists. read_data gives each row the
 * arguments and the expected action, worksheet path, unopened files and problem text. read parses
 * each row with /work as the base folder and compares all four fields. The rows cover a plain
 * start, absolute, relative and file-URL paths, the -- separator, commands, help, version and
 * unknown options.
 */
#include "commandline.h"

#include <QtTest>

using Action = CommandLine::Action;
// Needed so addColumn<Action> and QFETCH can keep the enum in the test's data table.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
};

void CommandLineTest::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("worksheet");
    QTest::addColumn<QStringList>("notOpened");
    QTest::addColumn<QString>("problem");

    // A null string, used wherever a row expects no worksheet or no problem.
    const QString none;
    QTest::newRow("nothing") << QStringList{} << Action::StartProgram << none << QStringList{} << none;
    QTest::newRow("absolute path") << QStringList{"/home/t/Unit 3.rtf"} << Action::OpenWorksheet
                                   << "/home/t/Unit 3.rtf" << QStringList{} << none;
    // A relative path is joined to /work and its .. removed, so "quizzes/../Unit 3.rtf" is
    // expected as "/work/Unit 3.rtf".
    QTest::newRow("relative path") << QStringList{"quizzes/../Unit 3.rtf"} << Action::OpenWorksheet
                                   << "/work/Unit 3.rtf" << QStringList{} << none;
    QTest::newRow("file URL") << QStringList{"file:///home/t/Unit%203.rtf"} << Action::OpenWorksheet
                              << "/home/t/Unit 3.rtf" << QStringList{} << none;
    // Only the first file becomes the worksheet; the rest are expected in notOpened as absolute
    // paths.
    QTest::newRow("several files: the first")
        << QStringList{"a.rtf", "b.rtf", "c.rtf"} << Action::OpenWorksheet << "/work/a.rtf"
        << QStringList{"/work/b.rtf", "/work/c.rtf"} << none;
    QTest::newRow("a file named like an option, after --")
        << QStringList{"--", "-notes.rtf"} << Action::OpenWorksheet << "/work/-notes.rtf" << QStringList{} << none;
    QTest::newRow("a file named like a command, after --")
        << QStringList{"--", "generate"} << Action::OpenWorksheet << "/work/generate" << QStringList{} << none;
    // A command word only counts as a command when it comes first.
    QTest::newRow("a command after a file is a file")
        << QStringList{"a.rtf", "convert"} << Action::OpenWorksheet << "/work/a.rtf"
        << QStringList{"/work/convert"} << none;
    QTest::newRow("generate") << QStringList{"generate", "practice-sheet", "--seed", "7"} << Action::Headless
                              << none << QStringList{} << none;
    QTest::newRow("convert") << QStringList{"convert", "a.rtf", "a.pdf"} << Action::Headless << none
                             << QStringList{} << none;
    QTest::newRow("batch") << QStringList{"batch", "-"} << Action::Headless << none << QStringList{} << none;
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << none << QStringList{} << none;
    // Help wins over a file or an unknown option given before it.
    QTest::newRow("help after a file") << QStringList{"a.rtf", "-h"} << Action::Help << none << QStringList{} << none;
    QTest::newRow("help after an unknown option")
        << QStringList{"--fast", "--help"} << Action::Help << none << QStringList{} << none;
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << none << QStringList{} << none;
    // An unknown option on its own gives Usage, with the option named in the problem.
    QTest::newRow("unknown option") << QStringList{"--fast"} << Action::Usage << none << QStringList{}
                                    << "unknown option --fast";
    QTest::newRow("unknown option beside a file")
        << QStringList{"a.rtf", "-x"} << Action::Usage << none << QStringList{} << "unknown option -x";
    // A lone -- with nothing after it still starts the program normally.
    QTest::newRow("only --") << QStringList{"--"} << Action::StartProgram << none << QStringList{} << none;
}

void CommandLineTest::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, worksheet);
    QFETCH(QStringList, notOpened);
    QFETCH(QString, problem);

    // The base folder here is why every expected relative path begins with /work.
    const CommandLine line = CommandLine::read(arguments, QStringLiteral("/work"));
    QCOMPARE(line.action, action);
    QCOMPARE(line.worksheet, worksheet);
    QCOMPARE(line.notOpened, notOpened);
    QCOMPARE(line.problem, problem);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
