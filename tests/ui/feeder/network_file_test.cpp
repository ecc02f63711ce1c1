/*
 * Checks how network files are opened, told from feeder files and saved, on the IEEE examples and
 * on small files written to temporary folders. A network file is either an OpenDSS script, which
 * opens as a new study with nothing else set, or a JSON study that names its script from its own
 * folder. Tables of names and contents cover the refusals and the telling apart, and one round
 * trip saves a changed study and reads it back. The helpers return failures as values, so that the
 * tests themselves do the verifying.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>

#include "failure_of.h"
#include "network_file.h"
#include "study_draft_json.h"

using namespace vantrel;
using namespace vantrel::feeder_window;

namespace {

const QString Examples = QStringLiteral(VANTREL_SOURCE_DIR "/docs/examples/ieee");

// A short write counts as a failure too. The file is closed on return, so what was written can be
// opened by its path straight away.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An unreadable file gives a text of its own, so it is not taken for an empty one and shows up as
// such when a comparison fails.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The message ReadNetworkFile raises for `path`, or nothing when it opens.
std::optional<std::string> OpenFailure(const QString &path)
{
    // What was read is thrown away; the caller wants just the failure's message, or nothing when
    // there was none.
    const std::optional<Failure> failure = FailureOf([&path] { ReadNetworkFile(path); });
    if (!failure)
        return std::nullopt;
    return failure->message;
}

}  // namespace

class NetworkFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachIeeeScriptOpensAsANewStudyOfIt_data();
    void eachIeeeScriptOpensAsANewStudyOfIt();
    void aStudyOpensWithItsScriptFromItsFolder();
    void whatCannotBeOpenedSaysWhereAndWhy_data();
    void whatCannotBeOpenedSaysWhereAndWhy();
    void networkFilesAreToldFromFeeders_data();
    void networkFilesAreToldFromFeeders();
    void aSavedStudyReadsBackAsItWasAndNamesItsScriptFromItsFolder();
    void theScriptIsNamedFromTheStudysFolder_data();
    void theScriptIsNamedFromTheStudysFolder();
};

// The expected values belong to the example scripts: when a bank is added to ieee123.dss, the 4
// here must become 5.
void NetworkFileTest::eachIeeeScriptOpensAsANewStudyOfIt_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("banks");
    QTest::addColumn<bool>("coordinates");
    // Banks as docs/network-examples lists them.
    QTest::newRow("ieee13") << QStringLiteral("ieee13.dss") << 1 << true;
    QTest::newRow("ieee34") << QStringLiteral("ieee34.dss") << 2 << true;
    QTest::newRow("ieee37") << QStringLiteral("ieee37.dss") << 1 << true;
    QTest::newRow("ieee123") << QStringLiteral("ieee123.dss") << 4 << true;
}

void NetworkFileTest::eachIeeeScriptOpensAsANewStudyOfIt()
{
    QFETCH(QString, script);
    QFETCH(int, banks);
    QFETCH(bool, coordinates);
    const OpenedNetwork opened = ReadNetworkFile(Examples + QLatin1Char('/') + script);
    QCOMPARE(QString::fromStdString(opened.draft.network.text), script);
    // A script opened by itself has no study file yet, so there is no path to save back to.
    QVERIFY(opened.studyPath.isEmpty());
    QCOMPARE(opened.scriptPath, QDir::cleanPath(Examples + QLatin1Char('/') + script));
    // Must come before the two comparisons that look into `basis`; a failed QVERIFY returns from
    // the test.
    QVERIFY(opened.basis);
    QCOMPARE(int(opened.basis->banks.size()), banks);
    QCOMPARE(opened.basis->coordinates, coordinates);
    // A new study: nothing of its own but the script.
    feeder::StudyDraft bare;
    // Just the script's name is carried over before the whole drafts are compared, so a bank or
    // any other setting the reader had filled in would make them differ.
    bare.network = opened.draft.network;
    QVERIFY(opened.draft == bare);
}

void NetworkFileTest::aStudyOpensWithItsScriptFromItsFolder()
{
    const OpenedNetwork opened = ReadNetworkFile(Examples + QStringLiteral("/ieee13-study.json"));
    QCOMPARE(opened.studyPath, QDir::cleanPath(Examples + QStringLiteral("/ieee13-study.json")));
    // The study names its script relative to itself, and the path must come out joined to the
    // study's folder and not to the directory the test runs in.
    QCOMPARE(opened.scriptPath, QDir::cleanPath(Examples + QStringLiteral("/ieee13.dss")));
    // Checked before banks[0] is read, which needs at least one bank; a failed QCOMPARE ends the
    // test here.
    QCOMPARE(opened.draft.banks.size(), std::size_t(1));
    QCOMPARE(opened.draft.banks[0].name, std::string("reg1"));
    QCOMPARE(opened.draft.banks[0].loadCentre.text, std::string("671"));
}

void NetworkFileTest::whatCannotBeOpenedSaysWhereAndWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");  // after "Could not open <path>: "
    QTest::newRow("a script's undefined line code, at its file and line")
        << QStringLiteral("broken.dss")
        << QByteArray("Clear\nNew Circuit.c bus1=a basekv=12.47\nNew Line.b bus1=a bus2=b linecode=nothere\n")
        << QStringLiteral(
               "broken.dss:3: Line.b: linecode: the line code \"nothere\" is not defined "
               "(New LineCode.nothere before this line).");
    // The study is well formed and the fault lies with the script it names. The reason therefore
    // starts with the script, while the path in front of it is the study's.
    QTest::newRow("a study whose script is not there")
        << QStringLiteral("gone.json") << QByteArray(R"({"network": "gone.dss"})")
        << QStringLiteral("gone.dss: cannot open: No such file or directory.");
    QTest::newRow("a study without its script's name")
        << QStringLiteral("nameless.json") << QByteArray(R"({"network": ""})")
        << QStringLiteral("network: must name the network's OpenDSS script.");
    // There is no x.dss in the folder either, yet the bank is what must be reported: faults in the
    // study's own text come before the search for its script.
    QTest::newRow("a study's bank that is no object")
        << QStringLiteral("bank.json") << QByteArray(R"({"network": "x.dss", "regulators": {"reg1": 3}})")
        << QStringLiteral("regulators.reg1: must be an object.");
}

void NetworkFileTest::whatCannotBeOpenedSaysWhereAndWhy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    // A new folder for each row, so no file from another row can stand in for a script that has to
    // be missing.
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QVERIFY(Write(path, text));
    const std::optional<std::string> message = OpenFailure(path);
    QVERIFY(message);
    // The message is compared whole, with the path in the platform's own separators as the user is
    // to see it.
    QCOMPARE(QString::fromStdString(*message),
             QStringLiteral("Could not open %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

void NetworkFileTest::networkFilesAreToldFromFeeders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("network");
    // The ending decides, in capitals as well, and the content does not have to make sense.
    QTest::newRow("a script, whatever it holds") << QStringLiteral("x.DSS") << QByteArray("nonsense") << true;
    QTest::newRow("a study") << QStringLiteral("s.feeder.json") << QByteArray(R"({"network": "x.dss"})")
                             << true;
    QTest::newRow("a feeder") << QStringLiteral("f.feeder.json") << QByteArray(R"({"sections": []})")
                              << false;
    // Having "sections" makes it a feeder even beside a "network", so finding a "network" is not
    // enough to call a file a study.
    QTest::newRow("a feeder naming a network too")
        << QStringLiteral("f.json") << QByteArray(R"({"network": "x.dss", "sections": []})") << false;
    // Text that cannot be parsed must give a plain no, not an exception, although the word
    // "network" is in it.
    QTest::newRow("broken JSON") << QStringLiteral("b.json") << QByteArray(R"({"network": )") << false;
}

void NetworkFileTest::networkFilesAreToldFromFeeders()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(bool, network);
    QTemporaryDir folder;
    QVERIFY(Write(folder.filePath(name), text));
    QCOMPARE(IsNetworkFile(folder.filePath(name)), network);
    // A path with no file behind it also has to be answered with no.
    QVERIFY(!IsNetworkFile(folder.filePath(QStringLiteral("not-there.json"))));
}

void NetworkFileTest::aSavedStudyReadsBackAsItWasAndNamesItsScriptFromItsFolder()
{
    // The script goes into net/ and the study into studies/, so the saved name has to climb out of
    // one folder and into the other: ../net/ieee13.dss.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("net")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("studies")));
    const QString script = folder.filePath(QStringLiteral("net/ieee13.dss"));
    QVERIFY(QFile::copy(Examples + QStringLiteral("/ieee13.dss"), script));
    QVERIFY(QFile::copy(Examples + QStringLiteral("/ieee13-buscoords.csv"),
                        folder.filePath(QStringLiteral("net/ieee13-buscoords.csv"))));
    // Taken before anything is opened or saved, so that the last comparison shows that neither
    // touched the script.
    const QByteArray scriptBytes = Bytes(script);

    OpenedNetwork opened = ReadNetworkFile(script);
    const QString study = folder.filePath(QStringLiteral("studies/peak.feeder.json"));
    // Opening the script left its bare file name in the draft. The study is saved in another
    // folder, so the name must be made anew from there first, or reading it back would look for
    // the script in studies/.
    opened.draft.network = ScriptFromStudy(study, opened.scriptPath).toStdString();
    feeder::BankDraft bank;
    bank.name = "reg1";
    bank.loadCentre = "671";
    bank.resistance_V = "3";
    bank.bandwidth_V = "2.5";
    opened.draft.banks.push_back(bank);
    opened.draft.voltages = "nodes";
    WriteStudyFile(study, opened.draft);

    // The file must hold exactly the text StudyDraftJson() makes of the draft; the comparison
    // after it shows that reading loses nothing of that.
    QCOMPARE(Bytes(study), QByteArray::fromStdString(feeder::StudyDraftJson(opened.draft)));
    const OpenedNetwork again = ReadNetworkFile(study);
    QVERIFY(again.draft == opened.draft);
    QCOMPARE(again.scriptPath, QDir::cleanPath(script));
    QCOMPARE(Bytes(script), scriptBytes);
}

// The test creates none of these folders, so the name has to follow from the two paths alone.
void NetworkFileTest::theScriptIsNamedFromTheStudysFolder_data()
{
    QTest::addColumn<QString>("study");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("named");
    QTest::newRow("beside it") << "/a/b/s.feeder.json"
                               << "/a/b/ieee13.dss"
                               << "ieee13.dss";
    // From /a/c one step up leads to /a, and from there down into b.
    QTest::newRow("in a folder beside") << "/a/c/s.feeder.json"
                                        << "/a/b/ieee13.dss"
                                        << "../b/ieee13.dss";
    QTest::newRow("below it") << "/a/s.feeder.json"
                              << "/a/b/ieee13.dss"
                              << "b/ieee13.dss";
}

void NetworkFileTest::theScriptIsNamedFromTheStudysFolder()
{
    QFETCH(QString, study);
    QFETCH(QString, script);
    QFETCH(QString, named);
    QCOMPARE(ScriptFromStudy(study, script), named);
}

// No widget is used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(NetworkFileTest)
#include "network_file_test.moc"
