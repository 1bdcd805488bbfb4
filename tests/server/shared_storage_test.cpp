/*
 * Fills a server's storage through its own requests and counts how much it takes before it answers
 * 507. The files under downloads and the kept projects share one cap, counted in blocks of 4 KiB,
 * and the projects have a smaller share within it. saveTable() adds to the first and keep() to the
 * second; the tests call them until one is refused and compare the number with the blocks that the
 * settings allow. Settings that contradict each other must stop the start, and a large folder must
 * not make refusals slow or costly in memory.
 */
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"

#include <QDirIterator>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

using namespace support;

const QByteArray storageFull = "the server's storage is full\n";

// Counts with the loop's own next(), so the number includes folders of any depth but no hidden
// files.
int filesBelow(const QString& folder)
{
    int count = 0;
    for (QDirIterator each(folder, QDir::Files, QDirIterator::Subdirectories); each.hasNext(); each.next())
        ++count;
    return count;
}

client::Reply saveTable(const RealServer& server, qsizetype size)
{
    return client::postForm(server.address("dysk.php?a=zapisz&typ_danych=2"), {{"str", QString(size, '1')}});
}

// With an id_user and a name the text is a kept project. The same name replaces the earlier one,
// so filling the share takes a different name each time.
client::Reply keep(const RealServer& server, const QString& name, qsizetype size)
{
    return client::postForm(server.address("dysk.php?a=zapisz&typ_danych=11"),
                            {{"str", QString(size, '1')}, {"id_user", "ann"}, {"nazwa_pliku", name}});
}

TEST(SharedStorage, EachFileCountsAsTheWholeBlocksItTakesSoTheCapAlsoBoundsHowManyThereAre)
{
    // With 40 KiB, the key's block leaves nine.
    for (const auto& [size, taken] : {std::pair{0, 9}, {1, 9}, {4096, 9}, {4097, 4}}) {
        // Ten blocks in all, one of them the key's. An empty file counts as a block like one of
        // 4,096 bytes, while 4,097 bytes take two: four such files use eight of the nine blocks,
        // and the one left is too small for a fifth.
        const RealServer server({"--max-storage", "40K"});
        int saved = 0;
        // The bound of 20 ends the loop if the cap does not hold.
        while (saved < 20 && saveTable(server, size).status == 200)
            ++saved;
        EXPECT_EQ(saved, taken) << size;
        EXPECT_EQ(saveTable(server, size).body, storageFull) << size;
        EXPECT_EQ(filesBelow(server.dataDir() + "/downloads"), taken) << size;
    }
}

TEST(SharedStorage, KeptProjectsHoldAtMostTheirShareAndLeaveTheRestToDownloads)
{
    // Half of 40 KiB by default: five blocks of projects, and the rest for downloads.
    for (const auto& [arguments, variables, share] :
         {std::tuple{QStringList{"--max-storage", "40K"}, ChildProcess::Environment{}, 5},
          {QStringList{"--max-storage", "40K", "--max-kept", "8K"}, ChildProcess::Environment{}, 2},
          {QStringList{"--max-storage", "40K", "--max-kept", "4K"}, ChildProcess::Environment{}, 1},
          {QStringList{"--max-storage", "40K"}, ChildProcess::Environment{{"VANTOSCOPE_MAX_KEPT", "12K"}}, 3},
          {QStringList{"--max-storage", "40K"}, ChildProcess::Environment{{"VANTOSCOPE_MAX_KEPT", ""}}, 5}}) {
        // 8K allows two projects, 4K one and 12K three. The variable counts like the argument, and
        // an empty one leaves the default of half.
        const RealServer server(arguments, variables);
        int kept = 0;
        while (kept < 20 && keep(server, QString::number(kept), 100).status == 200)
            ++kept;
        EXPECT_EQ(kept, share) << arguments.join(' ').toStdString();
        const auto refused = keep(server, "one more", 100);
        EXPECT_EQ(refused.status, 507);
        EXPECT_EQ(refused.body, "the projects kept on the server fill their share of its storage\n");
        // A kept project may still be replaced by one of no more blocks, and every other file has the rest.
        EXPECT_EQ(keep(server, "0", 3000).status, 200);
        EXPECT_EQ(keep(server, "0", 4097).status, 507);
        int saved = 0;
        while (saved < 40 && saveTable(server, 1).status == 200)
            ++saved;
        // What projects do not use is not held back for them, nor may they take more: with a share
        // of two, seven of the nine blocks are left for downloads.
        EXPECT_EQ(saved, 9 - share);
    }
}

TEST(SharedStorage, AShareOfKeptProjectsBeyondTheCapOrACapBelowWhatAFileTakesStopsTheStart)
{
    const char* belowABlock = "--max-kept takes at least 4K: a kept project takes a block of 4 KiB";
    // Most of these miss a limit by little: 1025K against 1M, which is 1024K, 4095 against a block
    // of 4096, and 8191 against two blocks. The reason must be in the log, so that whoever starts
    // the server learns which setting to change.
    for (const auto& [arguments, variables, reason] :
         {std::tuple{QStringList{"--max-storage", "1M", "--max-kept", "2M"}, ChildProcess::Environment{},
                     "--max-kept cannot be more than --max-storage"},
          {QStringList{},
           ChildProcess::Environment{{"VANTOSCOPE_MAX_STORAGE", "1M"}, {"VANTOSCOPE_MAX_KEPT", "1025K"}},
           "--max-kept cannot be more than --max-storage"},
          // An empty setting is the default of 1G.
          {QStringList{"--max-kept", "1025M"}, ChildProcess::Environment{{"VANTOSCOPE_MAX_STORAGE", ""}},
           "--max-kept cannot be more than --max-storage"},
          {QStringList{"--max-kept", "half"}, ChildProcess::Environment{},
           "--max-kept takes a number of bytes"},
          {QStringList{"--max-kept", "0"}, ChildProcess::Environment{}, belowABlock},
          {QStringList{"--max-kept", "1K"}, ChildProcess::Environment{}, belowABlock},
          {QStringList{}, ChildProcess::Environment{{"VANTOSCOPE_MAX_KEPT", "4095"}}, belowABlock},
          {QStringList{"--max-storage", "8191"}, ChildProcess::Environment{},
           "--max-storage takes at least 8K: the key takes a block of 4 KiB, and a file one more"}}) {
        const QTemporaryDir folder;
        // Started as a bare child process, because it is expected to end by itself with 1. Port 0
        // lets the system choose a free one.
        ChildProcess server(RealServer::program(),
                            QStringList{"--listen", "127.0.0.1:0", "--data-dir", folder.path()} + arguments,
                            variables);
        EXPECT_EQ(server.wait(), 1) << reason;
        EXPECT_THAT(server.log().toStdString(), testing::HasSubstr(reason));
    }
}

TEST(SharedStorageOfManyFiles, AWriteBeyondTheCapIsRefusedAtOnceWhileOthersAreAnsweredInLittleMemory)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("downloads"));
    // PDFs of the last hour, named as the server names them.
    constexpr int files = 100'000;
    for (int each = 0; each < files; ++each) {
        // The number is written in hexadecimal and filled up with zeros to 32 digits. Though
        // empty, each file counts as a block, so together they are some 390 MiB against a cap of 1
        // MiB.
        const QByteArray path =
            folder.filePath("downloads/%1.pdf").arg(each, 32, 16, QChar('0')).toLocal8Bit();
        const int file = open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0) << path.constData();
        close(file);
    }
    RealServer server({"--data-dir", folder.path(), "--max-storage", "1M"});
    // Used only in the build without the address sanitizer, hence the attribute.
    [[maybe_unused]] const qint64 started = server.memory("VmRSS");

    constexpr int clients = 20;
    constexpr int pdfsEach = 10;
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(100'000, 'p');
    std::atomic<int> refused = 0;
    std::vector<std::thread> threads;
    for (int each = 0; each < clients; ++each) {
        threads.emplace_back([&] {
            for (int sent = 0; sent < pdfsEach; ++sent) {
                const auto reply =
                    client::send("POST", server.address("pdf.php?method=inline&name=generated.pdf"), pdf,
                                 {{"Content-Type", "application/pdf"}});
                // Adds one when both the status and the reason are right, so the total of 200
                // below means that each single request was refused in the expected way.
                refused += reply.status == 507 && reply.body == storageFull;
            }
        });
    }
    // Asked while the threads are still sending, so an answer must come in between their refusals.
    EXPECT_NE(client::get(server.address("")).status, 0);
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(refused, clients * pdfsEach);
    // The files are new, so none may have been swept away to make room, and no refused PDF may
    // have left one behind.
    EXPECT_EQ(filesBelow(folder.filePath("downloads")), files);
#ifndef __SANITIZE_ADDRESS__ // Whose shadow and quarantine take memory of their own.
    // VmHWM is the process's highest use so far, in KiB, and so covers the start, when the folder
    // is counted, as well as the requests.
    EXPECT_LT(server.memory("VmHWM"), 128 * 1024) << "KiB at the peak";
    EXPECT_LT(server.memory("VmRSS") - started, 32 * 1024) << "KiB more than at the start";
#endif
}

} // namespace
