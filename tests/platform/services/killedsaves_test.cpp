// A save killed at any moment: a child process saves the box in a loop and is killed with
// SIGKILL at random times and as a save makes its temporary file; the box on the disk is always the
// one before the save under way or the one it wrote, whole, and the next launch reads it.
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/files.h"
#include "platform/services/store.h"
#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 1000;

// Large enough that a write takes several steps of the kernel's.
std::string payload(long long generation) {
  std::string text = std::to_string(generation) + ":";
  while (text.size() < 48 * 1024)
    text += "ladybird, tractor, windmill " + std::to_string(generation);
  return text;
}

long long generationOf(const Box& box) {
  return static_cast<long long>(box.retrieveNumber("generation").value_or(-1));
}

// Opens the box as a launch does and saves generation after generation, each announced on the
// pipe just before its save begins. Never returns.
[[noreturn]] void saveForever(const fs::path& folder, int announce) {
  const DataFolder data(folder);
  auto box = Store(data).open("settings");
  for (long long generation = generationOf(*box) + 1;; ++generation) {
    box->store("generation", static_cast<double>(generation));
    box->store("payload", payload(generation));
    if (write(announce, &generation, sizeof generation) != sizeof generation) _exit(2);
    if (!box->save()) _exit(3);
  }
}

// In memory where the system has a folder there: a kill tests what the save does in which order,
// not the disk, and a thousand flushes to a real disk would take half a minute.
fs::path fastFolder() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

TEST(KilledSaves, TheBoxIsAlwaysTheOldOneOrTheNewOne) {
  ScratchFolder scratch(fastFolder());
  const DataFolder data(scratch.path());
  {
    auto box = Store(data).open("settings");
    box->store("generation", 0);
    box->store("payload", payload(0));
    ASSERT_TRUE(box->save());
  }
  // Kills spread over a few saves' time, however fast this disk is.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(Store(data).open("settings")->save());
  const auto oneSave = std::chrono::steady_clock::now() - started;
  const auto spread =
      std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 3).count() + 1;

  std::mt19937 random(20);
  std::uniform_int_distribution<long long> delay(0, spread);
  int oldBox = 0, newBox = 0, tornTemporaries = 0;
  long long before = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    // Every other kill strikes as soon as the save has made its temporary file, so some surely
    // fall inside a write, however a save's time is spent; the rest at random times.
    const bool inTheWrite = kill % 2 == 1;
    const int made = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(made, 0);
    ASSERT_GE(inotify_add_watch(made, scratch.path().c_str(), IN_CREATE), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      saveForever(scratch.path(), fds[1]);
    }
    close(fds[1]);
    long long announced = -1;
    // The first announcement: the child has read the box and starts its first save.
    ASSERT_EQ(read(fds[0], &announced, sizeof announced), static_cast<ssize_t>(sizeof announced));
    if (inTheWrite) {
      alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
      ASSERT_GT(read(made, event, sizeof event), 0);
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    }
    ::kill(child, SIGKILL);
    close(made);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    for (long long next = 0; read(fds[0], &next, sizeof next) == sizeof next;) announced = next;
    close(fds[0]);

    // Each save writes a file of its own; what a kill left is counted, then cleared away.
    if (temporariesBeside(scratch.path() / "settings.box") > 0) ++tornTemporaries;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
      if (entry.path().extension() == ".tmp") fs::remove(entry.path());
    }
    auto box = Store(data).open("settings");
    const long long generation = generationOf(*box);
    ASSERT_TRUE(generation == announced || generation == announced - 1)
        << "kill " << kill << ": the box holds generation " << generation << " while " << announced
        << " was being saved";
    ASSERT_GE(generation, before) << "kill " << kill << " lost saved generations";
    ASSERT_EQ(box->retrieveString("payload"), payload(generation)) << "kill " << kill;
    (generation == announced ? newBox : oldBox) += 1;
    before = generation;
  }
  // Nothing was ever taken for damaged and moved aside.
  EXPECT_FALSE(fs::exists(scratch.path() / "settings.corrupt"));
  // The kills fell before, inside and after the saves' writes: some cut a write short, or the
  // test would pass without testing what it is for. Nearly every kill at a temporary file's
  // making does, with or without the sanitizers.
  EXPECT_GT(tornTemporaries, 0) << "no kill landed while a save was writing";
  EXPECT_GT(oldBox, 0);
  EXPECT_GT(newBox, 0);
  std::printf(
      "killed saves: %d kills, the old box %d times, the new box %d times, "
      "%d kills left a half-written temporary file beside it, %lld saves finished\n",
      kKills, oldBox, newBox, tornTemporaries, before);
}

}  // namespace
}  // namespace quindle::platform
