#pragma once
// Another process holding a key-value store's file so that reads of it fail:
// it takes the WAL index's write, checkpoint and recovery locks (bytes 120 to
// 122 of the -shm file) and leaves the index header changed, as a second copy
// of the game caught in the middle of recovering the index would. A read then
// waits out the busy timeout and fails with "database is locked". Letting go
// kills the process; the next read recovers the index from the WAL.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& storeFile) {
        int ready[2];
        if (pipe(ready) != 0) return;
        holder_ = fork();
        if (holder_ == 0) {
            const int shm = open((storeFile.string() + "-shm").c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 120;
            lock.l_len = 3;
            char answer = 'n';
            if (shm >= 0 && fcntl(shm, F_SETLK, &lock) == 0) {
                void* index = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, shm, 0);
                if (index != MAP_FAILED) {
                    // The first copy of the header no longer matches the second.
                    static_cast<unsigned char*>(index)[0] ^= 0xff;
                    answer = 'y';
                }
            }
            if (write(ready[1], &answer, 1) != 1) _exit(1);
            pause();
            _exit(0);
        }
        char answer = 0;
        held_ = holder_ > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
        close(ready[1]);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock() { Release(); }

    // Whether the other process got hold of the file.
    bool Held() const { return held_; }

    void Release() {
        if (holder_ <= 0) return;
        kill(holder_, SIGKILL);
        waitpid(holder_, nullptr, 0);
        holder_ = -1;
        held_ = false;
    }

private:
    pid_t holder_ = -1;
    bool held_ = false;
};

}  // namespace testing_support
