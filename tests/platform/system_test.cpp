/*
 * Checks what system:: makes against real files and real child processes, then runs the built
 * program itself as a child. The desktop tests put a shell script called xdg-open in a temporary
 * folder and point PATH at it, so the desktop starts that script where it would otherwise start a
 * browser. Both wait until the application has no QProcess child left before they judge the
 * outcome. PATH belongs to the whole process, so they keep its old value and put it back at the
 * end. The program test goes through a table of command lines and compares exit codes, first
 * output lines and logs.
 */
#include "app/config.h"
#include "platform/system/system.h"
#include "support/driver.h"
#include "support/peers/child_process.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <unistd.h>

using namespace platform;

TEST(FileStores, OutlastTheRunAndActAsEmptyWhenDamagedOrUnwritable)
{
    const QTemporaryDir home;
    // None of the three levels exists, so the first write has to create the whole path.
    const QString folder = home.filePath("not/there/yet");
    const QVariantMap values{{"language", "nl"}, {"shown", true}};
    // One store object writes and another reads, so equality shows that the values outlive the
    // object that took them.
    system::makeStores(folder)->write("choice", values);
    EXPECT_EQ(system::makeStores(folder)->read("choice"), values);
    // The exact list also shows that writing leaves no second file beside choice.json.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"choice.json"});

    // Twelve bytes end inside the JSON object, since the key "language" takes ten of them with its
    // quotes. Reading such a stump must give an empty map.
    ASSERT_TRUE(QFile::resize(folder + "/choice.json", 12));
    EXPECT_TRUE(system::makeStores(folder)->read("choice").isEmpty());

    // A file stands where the folder would have to be, so no folder can be made there, whatever
    // the rights of the account. The write has to fail without stopping the test.
    const auto belowAFile = system::makeStores(folder + "/choice.json/below");
    belowAFile->write("choice", values);
    EXPECT_TRUE(belowAFile->read("choice").isEmpty());
}

TEST(SystemDesktop, TellsWhenTheOpenerDidNotShowTheAddressSoonAfterTheStart)
{
    support::Driver user;
    const QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    // PATH holds this folder alone, so a case without a script has no opener to find. It also
    // means that the script must make do with what the shell has built in, which is why it copies
    // the page with read and echo.
    qputenv("PATH", bin.path().toLocal8Bit());
    const auto desktop = system::makeDesktop();
    const QUrl address("http://127.0.0.1:8734/pdf.php?name=a.pdf&plik=1");
    // An opener that started the browser itself answers when the browser ends, with its exit code.
    constexpr int limit = 5000;
    // A failing answer counts up to and including the limit: "exit 3" after 5000 ms is a failure,
    // after 5001 ms it is not. A missing opener fails at once, and a browser killed after a minute
    // is no failure.
    const struct {
        const char* opener; ///< The end of its script, or none at all.
        int answersAfter;   ///< Milliseconds, as the program's clock tells them.
        bool fails;
    } cases[] = {{"exit 0", 0, false},         {"exit 3", 0, true},     {"kill -9 $$", 0, true},
                 {nullptr, 0, true},           {"exit 3", limit, true}, {"exit 3", limit + 1, false},
                 {"kill -9 $$", 60'000, false}};
    for (const auto& [opener, answersAfter, fails] : cases) {
        SCOPED_TRACE((opener ? opener : "none") + std::string(" after ") + std::to_string(answersAfter));
        QFile script(bin.filePath("xdg-open"));
        // Without this, the case with no opener would find the script of the case before it. That
        // script is also not writable by its owner, so it is made anew instead of being opened
        // again.
        script.remove();
        if (opener) {
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // It keeps the page that it was handed, as the browser reads it.
            script.write(QByteArray("#!/bin/sh\nwhile IFS= read -r line; do echo \"$line\"; done <\"$1\" "
                                    ">\"$0.asked\"\n") +
                         opener + '\n');
            // Linux refuses to execute a file that is still open for writing, and closing also
            // flushes the text.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        bool failed = false;
        desktop->openInBrowser(address, [&] { failed = true; });
        // The opener's answer is read only once the event loop runs, below.
        user.wait(answersAfter);
        // The opener is the application's child until it has answered.
        ASSERT_TRUE(support::Driver::await([] { return qApp->findChildren<QProcess*>().isEmpty(); }));
        EXPECT_EQ(failed, fails);
        // The script copies the page before it exits or kills itself, so the copy is there for the
        // failing openers too.
        if (opener) {
            QFile asked(script.fileName() + ".asked");
            ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
            // The opener gets a page, not the address. In its HTML each & is escaped, so
            // "a.pdf&plik=1" is looked for as "a.pdf&amp;plik=1".
            EXPECT_THAT(asked.readAll().toStdString(),
                        testing::HasSubstr("url=" + address.toEncoded().replace("&", "&amp;").toStdString()));
            // Otherwise the next case could pass on the page of this one.
            asked.remove();
        }
    }
    qputenv("PATH", path);
}

/// Another account that reads every command line, to the end of a whole pass over them that began once
/// the opener had started, then tells that it is done; and tries to read the page that the opener names.
constexpr auto commandLineReader = R"(
import os, sys
started, seen = sys.argv[1] + "/started", sys.argv[1] + "/seen"
print("watching", flush=True)
while True:
    last = os.path.exists(started)
    for process in filter(str.isdigit, os.listdir("/proc")):
        try:
            words = open(f"/proc/{process}/cmdline", "rb").read().split(b"\0")[:-1]
        except OSError:
            continue
        print(b" ".join(words).decode(errors="replace"), file=sys.stderr, flush=True)
        if words and words[-2:-1] and words[-2].endswith(b"xdg-open"):
            try:
                open(words[-1]).read()
                verdict = "read"
            except OSError:
                verdict = "refused"
            print("page", verdict, file=sys.stderr, flush=True)
    if last:
        open(seen, "w").close()
        print("done", flush=True)
        break
)";

// Opener and reader meet through two files. The opener creates "started" and spins until "seen"
// exists. The reader looks for "started" before each pass over /proc and creates "seen" after the
// pass that began with it there, so one whole pass falls within the opener's life.
TEST(SystemDesktop, HandsTheOpenerAPageOfTheUsersAloneAndNoAddressOnAnyCommandLine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "A program of another account takes root";
    support::Driver user;
    const QTemporaryDir bin;
    const QTemporaryDir runtime;
    const QTemporaryDir meeting;
    // The other account has to create "seen" in here, while a QTemporaryDir is open to its owner
    // only.
    QFile::setPermissions(meeting.path(), QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The test's folder comes first, so its xdg-open wins over an installed one. The system
    // folders stay because this script calls cat.
    qputenv("PATH", bin.path().toLocal8Bit() + ":/usr/bin:/bin");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // It waits until the other account has read every command line while it ran.
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\n: >%1/started\nwhile [ ! -e %1/seen ]; do :; done\n"
                         "echo \"$1\" >\"$0.asked\"\ncat \"$1\" >\"$0.page\"\n")
                     .arg(meeting.path())
                     .toLocal8Bit());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QUrl address("http://127.0.0.1:8734/pdf.php?method=inline&plik=5ec2e7c0ffee.pdf");

    support::ChildProcess reader("setpriv", {"--reuid", "4321", "--regid", "4321", "--clear-groups",
                                             "/usr/bin/python3", "-c", commandLineReader, meeting.path()});
    // With no reader running, the opener would spin without end, so nothing is opened until the
    // reader has reported.
    ASSERT_EQ(reader.readLine(), "watching");
    auto desktop = system::makeDesktop();
    bool failed = false;
    desktop->openInBrowser(address, [&] { failed = true; });
    ASSERT_TRUE(support::Driver::await([] { return qApp->findChildren<QProcess*>().isEmpty(); }));
    EXPECT_FALSE(failed);
    ASSERT_EQ(reader.readLine(), "done");

    QFile asked(script.fileName() + ".asked");
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    const QString page = QString::fromLocal8Bit(asked.readAll().trimmed());
    EXPECT_EQ(QFileInfo(page).path(), runtime.path());
    const QStringList seen = reader.log().split('\n');
    // Proves that the reader did see the opener's command line. Without it, the next check would
    // also pass if the reader had seen nothing.
    EXPECT_FALSE(seen.filter("xdg-open " + page).isEmpty());
    EXPECT_EQ(seen.filter("5ec2e7c0ffee"), QStringList());
    // Compares whole lines, so the reader's own source, which its command line brings into the
    // log, does not match.
    EXPECT_TRUE(seen.contains("page refused"));
    EXPECT_FALSE(seen.contains("page read"));
    QFile shown(script.fileName() + ".page");
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_THAT(
        shown.readAll().toStdString(),
        testing::HasSubstr("url=http://127.0.0.1:8734/pdf.php?method=inline&amp;plik=5ec2e7c0ffee.pdf\""));

    // The page goes a while after the opener answered, and with the program.
    user.wait(59'000);
    EXPECT_TRUE(QFile::exists(page));
    // The two waits add up to 60'000 ms: the page outlives the first 59'000 and is gone at the
    // full minute.
    user.wait(1'000);
    EXPECT_FALSE(QFile::exists(page));
    // "seen" still exists, so the opener passes its loop at once although no reader runs any more.
    // This page has not had its minute when the desktop is destroyed, so the destruction itself
    // must remove it.
    desktop->openInBrowser(address);
    ASSERT_TRUE(support::Driver::await([] { return qApp->findChildren<QProcess*>().isEmpty(); }));
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::Files).size(), 1);
    desktop.reset();
    EXPECT_TRUE(QDir(runtime.path()).isEmpty());
    qputenv("PATH", path);
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST(Program, AnswersItsOptionsWithoutADisplayAndSaysInOneLineWhenItCannotOpenOne)
{
    using Environment = support::ChildProcess::Environment;
    // Blanks the variables through which the session that runs the tests could lend the program a
    // display or a platform.
    const Environment noDisplay{{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"QT_QPA_PLATFORM", {}}};
    const QString version = "vantoscope " + app::config.wersja;
    const QString usage = "Usage: vantoscope [--help | --version]";
    const struct {
        QStringList arguments;
        Environment display;
        int exitCode;
        QString output; ///< The first line of it.
        // The whole log, compared exactly, so the runs that succeed must log nothing.
        QString log;
    } cases[] = {
        {{"--version"}, {}, 0, version, ""},
        {{"-v"}, {}, 0, version, ""},
        {{"--help"}, {}, 0, usage, ""},
        {{"-h"}, {}, 0, usage, ""},
        {{"--version", "--verbose"}, {}, 1, "", "vantoscope: unknown option '--verbose'; see --help\n"},
        {{"-platform", "offscreen"}, {}, 1, "", "vantoscope: unknown option '-platform'; see --help\n"},
        {{}, {}, 1, "", "vantoscope: no display to open: DISPLAY is not set\n"},
        // No X server answers there.
        {{}, {{"DISPLAY", ":65000"}}, 1, "", "vantoscope: cannot open the display, with DISPLAY=:65000\n"},
    };
    for (const auto& [arguments, display, exitCode, output, log] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString() + ' ' + display.value("DISPLAY").toStdString());
        Environment environment = noDisplay;
        // Replaces the blank DISPLAY where a case brings its own; the other two variables stay
        // blank.
        environment.insert(display);
        support::ChildProcess program(APPLICATION, arguments, environment);
        EXPECT_EQ(program.wait(), exitCode);
        // An empty output means that no line is read, not that none may come.
        if (!output.isEmpty()) {
            EXPECT_EQ(program.readLine(), output);
        }
        EXPECT_EQ(program.log(), log);
    }
}
