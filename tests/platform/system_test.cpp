#include "app/config.h"
#include "platform/system/system.h"
#include "support/driver.h"
#include "support/peers/child_process.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(FileStores, OutlastTheRunAndActAsEmptyWhenDamagedOrUnwritable)
{
    const QTemporaryDir home;
    const QString folder = home.filePath("not/there/yet");
    const QVariantMap values{{"language", "nl"}, {"shown", true}};
    system::makeStores(folder)->write("choice", values);
    EXPECT_EQ(system::makeStores(folder)->read("choice"), values);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"choice.json"});

    ASSERT_TRUE(QFile::resize(folder + "/choice.json", 12));
    EXPECT_TRUE(system::makeStores(folder)->read("choice").isEmpty());

    const auto belowAFile = system::makeStores(folder + "/choice.json/below");
    belowAFile->write("choice", values);
    EXPECT_TRUE(belowAFile->read("choice").isEmpty());
}

TEST(SystemDesktop, TellsWhenTheOpenerDidNotShowTheAddressSoonAfterTheStart)
{
    support::Driver user;
    const QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    const auto desktop = system::makeDesktop();
    const QUrl address("http://127.0.0.1:8734/pdf.php?name=a.pdf&plik=1");
    // An opener that started the browser itself answers when the browser ends, with its exit code.
    constexpr int limit = 5000;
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
        script.remove();
        if (opener) {
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("#!/bin/sh\necho \"$1\" >\"$0.asked\"\n") + opener + '\n');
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
        if (opener) {
            QFile asked(script.fileName() + ".asked");
            ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
            EXPECT_EQ(asked.readAll(), address.toEncoded() + '\n');
            asked.remove();
        }
    }
    qputenv("PATH", path);
}

TEST(Program, AnswersItsOptionsWithoutADisplayAndSaysInOneLineWhenItCannotOpenOne)
{
    using Environment = support::ChildProcess::Environment;
    const Environment noDisplay{{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"QT_QPA_PLATFORM", {}}};
    const QString version = "vantoscope " + app::config.wersja;
    const QString usage = "Usage: vantoscope [--help | --version]";
    const struct {
        QStringList arguments;
        Environment display;
        int exitCode;
        QString output; ///< The first line of it.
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
        environment.insert(display);
        support::ChildProcess program(APPLICATION, arguments, environment);
        EXPECT_EQ(program.wait(), exitCode);
        if (!output.isEmpty()) {
            EXPECT_EQ(program.readLine(), output);
        }
        EXPECT_EQ(program.log(), log);
    }
}
