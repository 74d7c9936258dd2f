/*
 * Hands compression jobs to one background thread through a queue guarded by a mutex. Deflate
 * wraps the call in a task, queues it, wakes Run and returns the future; Run takes tasks from the
 * front until the destructor sets the stop flag and joins.
 */
#include "export/PdfDeflateWorker.h"

#include "export/PdfCompositeFonts.h"

#include <QThread>

namespace klv {

TPdfDeflateWorker::TPdfDeflateWorker() : FThread([this] { Run(); }) {}

TPdfDeflateWorker::~TPdfDeflateWorker() {
    {
        const std::lock_guard lock(FLock);
        FStopping = true;
        FJobs.clear();
    }
    FWake.notify_one();
    FThread.join();
}

std::future<QByteArray> TPdfDeflateWorker::Deflate(QByteArray data, int level) {
    std::packaged_task<QByteArray()> job(
        [data = std::move(data), level] { return PdfDeflate(data, level); });
    std::future<QByteArray> result = job.get_future();
    {
        const std::lock_guard lock(FLock);
        FJobs.push_back(std::move(job));
    }
    FWake.notify_one();
    return result;
}

bool TPdfDeflateWorker::Worthwhile() { return QThread::idealThreadCount() > 1; }

void TPdfDeflateWorker::Run() {
    for (;;) {
        std::packaged_task<QByteArray()> job;
        {
            std::unique_lock lock(FLock);
            // The predicate also covers a notification sent before the thread began waiting.
            FWake.wait(lock, [this] { return FStopping || !FJobs.empty(); });
            if (FStopping) return;
            job = std::move(FJobs.front());
            FJobs.pop_front();
        }
        // Runs with the lock released, so Deflate can queue more meanwhile.
        job();  // a failure is kept in the job's future
    }
}

}  // namespace klv
