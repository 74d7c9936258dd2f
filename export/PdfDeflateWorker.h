#pragma once
// TPdfDeflateWorker: one thread that deflates the PDF writer's streams while the caller goes on
// walking and writing pages. Jobs run in the order they were handed in; each result (or the
// exception of a failed job) comes back through its future. The thread touches nothing but the
// bytes of its jobs.
//
// Destroying the worker drops the jobs not yet begun (their futures report a broken promise) and
// waits for the one running.

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace klv {

class TPdfDeflateWorker {
public:
    TPdfDeflateWorker();
    ~TPdfDeflateWorker();
    TPdfDeflateWorker(const TPdfDeflateWorker&) = delete;
    TPdfDeflateWorker& operator=(const TPdfDeflateWorker&) = delete;

    // PdfDeflate(data, level) on the worker's thread.
    std::future<QByteArray> Deflate(QByteArray data, int level);

    // Whether a worker can run beside the caller: the process may use more than one core.
    static bool Worthwhile();

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<std::packaged_task<QByteArray()>> FJobs;
    bool FStopping = false;
    std::thread FThread;  // last: starts once the members it reads exist
};

}  // namespace klv
