/*
 * Checks where ProgramState puts its files. With a writable program folder every path stays inside
 * it, and the user folder is never made. When Data, Temp and the settings file are read-only at
 * construction, data, settings, job file, Temp and Update move to the user folder instead. That
 * folder is created and seeded with a writable copy of the delivered settings unless settings are
 * already there, while Lang and the base path stay in the program folder.
 */
#include "core/app/ProgramState.h"

#include "common/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Where the program keeps its files: in its own folder while that can be
// written, in the user's folder when it is installed read-only.
class TestProgramState : public QObject
{
    Q_OBJECT

private:
    // Takes the write permission away from Data/ and Temp/, as a package installs them.
    static void makeReadOnly(const ProgramFolder& folder)
    {
        // The execute bits stay so that the folders can still be entered; only write permission is
        // taken away.
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                              | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        for (const char* name : {"Data", "Temp"})
            QVERIFY(QFile::setPermissions(folder.path() + QLatin1String(name), readOnly));
        // The settings file loses its write permission for everyone too.
        QVERIFY(QFile::setPermissions(folder.settingsFile(), QFileDevice::ReadOwner | QFileDevice::ReadOther));
    }

    // Gives the owner write permission on Data and Temp again, so that the temporary folder can be
    // removed at the end.
    static void makeWritable(const ProgramFolder& folder)
    {
        for (const char* name : {"Data", "Temp"})
            QFile::setPermissions(folder.path() + QLatin1String(name),
                                  QFile::permissions(folder.path() + QLatin1String(name)) | QFileDevice::WriteOwner);
    }

private Q_SLOTS:
    void writableProgramFolderKeepsEverything()
    {
        ProgramFolder program;
        QTemporaryDir user;
        const QString userFolder = user.path() + QStringLiteral("/Zovanta");
        // userFolder does not exist yet, so the last check shows that the state never created it.
        const ProgramState state(program.path(), userFolder);

        QVERIFY(!state.usesUserFolder());
        QCOMPARE(state.sPathData, program.path() + QStringLiteral("Data/"));
        QCOMPARE(state.sPathTemp, program.path() + QStringLiteral("Temp/"));
        QCOMPARE(state.sPathFile, program.jobFile());
        QCOMPARE(state.sPathUpdate, program.path() + QStringLiteral("Update/"));
        QCOMPARE(state.settingsFilePath(), program.settingsFile());
        QVERIFY2(!QFileInfo::exists(userFolder), "nothing is written to the user folder");
    }

    void readOnlyProgramFolderUsesSeededUserFolder()
    {
        ProgramFolder program;
        makeReadOnly(program);
        QTemporaryDir user;
        // A nested user folder that does not exist yet: the state has to create it, Temp/
        // included.
        const QString userFolder = user.path() + QStringLiteral("/share/Zovanta");
        const ProgramState state(program.path(), userFolder);
        // Permissions are restored right after construction, because the state has already chosen
        // its folders by then.
        makeWritable(program);

        QVERIFY(state.usesUserFolder());
        QCOMPARE(state.sPathData, userFolder + QLatin1Char('/'));
        QCOMPARE(state.settingsFilePath(), userFolder + QStringLiteral("/the_zov.ini"));
        QCOMPARE(state.sPathFile, userFolder + QStringLiteral("/the_zov.grd"));
        QCOMPARE(state.sPathTemp, userFolder + QStringLiteral("/Temp/"));
        QCOMPARE(state.sPathUpdate, userFolder + QStringLiteral("/Update/"));
        QVERIFY(QFileInfo(state.sPathTemp).isDir());
        QCOMPARE(state.sPathLang, program.path() + QStringLiteral("Lang/"));
        QCOMPARE(state.sPath, program.path());

        QFile seeded(state.settingsFilePath());
        QVERIFY(seeded.open(QIODevice::ReadOnly));
        QCOMPARE(seeded.readAll(), program.readFile(QStringLiteral("Data/the_zov.ini")));
        // Though it is copied from a read-only file, the seeded copy must be writable.
        QVERIFY2(seeded.permissions() & QFileDevice::WriteOwner, "the user's settings file can be written");
    }

    void userSettingsSurviveTheNextStart()
    {
        ProgramFolder program;
        QTemporaryDir user;
        // Settings of the user's own that differ from the delivered ones; seeding them a second
        // time would overwrite them.
        const QByteArray own = "[GENERAL]\r\nLanguage=EN\r\n";
        QFile mine(user.path() + QStringLiteral("/the_zov.ini"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write(own);
        mine.close();

        makeReadOnly(program);
        const ProgramState state(program.path(), user.path());
        makeWritable(program);

        QVERIFY(state.usesUserFolder());
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), own);
    }

    void withoutUserFolderStaysInProgramFolder()
    {
        ProgramFolder program;
        makeReadOnly(program);
        // No user folder is given, so the state stays in the program folder even though that
        // folder is read-only.
        const ProgramState state(program.path());
        makeWritable(program);

        QVERIFY(!state.usesUserFolder());
        QCOMPARE(state.settingsFilePath(), program.settingsFile());
    }
};

QTEST_GUILESS_MAIN(TestProgramState)
#include "tst_programstate.moc"
