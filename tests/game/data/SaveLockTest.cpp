#include "game/data/SaveLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

class GameDataSaveLock : public GameFixture {
protected:
    void SetUp() override {
        UseShippedScenes();
        Load(SceneIndex::Menu);
        manager = GameManager::Instance()->PlayerDataManager.Get();
    }

    PlayerDataManager* manager = nullptr;
};

// Two copies of the game adding money into one data directory at the same time: every
// increment of both is in the file in the end.
TEST_F(GameDataSaveLock, TwoCopiesAddingMoneyAtOnceLoseNothing) {
    constexpr int kAddsEach = 50;
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < kAddsEach; ++i) {
                manager->AddMoney(1);
            }
            ::_exit(0);
        }
        copies.push_back(pid);
    }
    for (const pid_t pid : copies) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 2 * kAddsEach);
}

// A copy that saves over and over lets go of the lock between its saves and would take it back
// at once: a copy waiting meanwhile still gets it then, instead of giving up after kPatience and
// saving without it.
TEST_F(GameDataSaveLock, ACopySavingOverAndOverLetsAWaitingCopyIn) {
    int holding[2];
    ASSERT_EQ(::pipe(holding), 0);
    const pid_t busy = ::fork();
    if (busy == 0) {
        for (bool told = false;; told = true) {
            const SaveLock lock;
            if (!told && ::write(holding[1], "x", 1) != 1) {
                ::_exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a slow disk's save
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(holding[0], &byte, 1), 1);
    log.clear();
    manager->AddMoney(5);
    ::kill(busy, SIGKILL);
    ::waitpid(busy, nullptr, 0);
    EXPECT_TRUE(log.empty()) << log.front().Text;
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 5);
}

// A copy that holds the lock and never lets go costs the other a bounded wait, not its save.
TEST_F(GameDataSaveLock, ALockHeldTooLongIsLoggedAndTheSaveGoesOn) {
    const std::string lockFile = (dataDirectory.Path() / SaveLock::kFileName).string();
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    log.clear();

    const auto before = std::chrono::steady_clock::now();
    manager->AddMoney(5);
    const auto waited = std::chrono::steady_clock::now() - before;
    ::close(other);

    EXPECT_GE(waited, SaveLock::kPatience);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Text,
              "Saving without the lock of the data directory: another copy of the game has held "
              "Saves.lock for over 1000 ms");
}

}  // namespace
}  // namespace sneaky::testing
