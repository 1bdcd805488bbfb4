/*
 * Holds one write open in a thread while a second, too large for the cap, is tried in another, and
 * checks that the second is refused before the first ends. Two promises set the order: begun tells
 * that the first write has its turn, and finish lets it go on.
 */
#include "server/script.h"
#include "server/storage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using server::Storage;

TEST(StorageTurns, AWriteBeyondTheCapIsRefusedWithoutWaitingForTheWriteUnderWay)
{
    const QTemporaryDir folder;
    Storage storage(folder.path(), 2 * Storage::blockSize);
    std::promise<void> begun;
    std::promise<void> finish;
    std::thread writing([&] {
        storage.write(folder.filePath("first"), 1, [&] {
            begun.set_value();
            finish.get_future().wait();
            QFile file(folder.filePath("first"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("1") == 1);
        });
    });
    begun.get_future().wait();

    // A write under way holds the turn for as long as the disk takes: one that could never fit waits for it.
    auto refused = std::async(std::launch::async, [&] {
        try {
            // Three blocks can never fit under a cap of two, whatever the first write does.
            storage.write(folder.filePath("second"), 3 * Storage::blockSize, [] {});
        } catch (const server::Refusal& refusal) {
            return int(refusal.status);
        }
        return 0;
    });
    const bool answered = refused.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // The first write is released and joined before the assertion, since leaving the test with a
    // joinable thread would end the program.
    finish.set_value();
    writing.join();
    ASSERT_TRUE(answered) << "the write beyond the cap waited for its turn";
    EXPECT_EQ(refused.get(), server::InsufficientStorage);
    EXPECT_EQ(storage.used(), Storage::blockSize);
    EXPECT_FALSE(QFile::exists(folder.filePath("second")));
}

} // namespace
