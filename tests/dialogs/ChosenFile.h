#pragma once
// An open-file service that answers every request with one file name (or cancels when it is
// empty) and keeps the requests, put in place for one test.

#include "platform/ui/UiServices.h"

#include <memory>
#include <vector>

namespace klv::test {

class TChosenFile {
public:
    explicit TChosenFile(QString fileName) : FService(std::make_shared<TService>()) {
        FService->FileName = std::move(fileName);
        TUiServices services = UiServices();
        services.OpenFile = FService;
        FPrevious = SetUiServices(services);
    }
    ~TChosenFile() { SetUiServices(FPrevious); }
    const std::vector<TOpenFileRequest>& Requests() const { return FService->Requests; }
    // The file names the dialogs showed when they asked.
    const std::vector<QString>& Shown() const { return FService->Shown; }

private:
    struct TService : IOpenFileDialog {
        bool Execute(const TOpenFileRequest& request, QString& fileName) override {
            Requests.push_back(request);
            Shown.push_back(fileName);
            if (FileName.isEmpty()) return false;
            fileName = FileName;
            return true;
        }
        QString FileName;
        std::vector<TOpenFileRequest> Requests;
        std::vector<QString> Shown;
    };
    std::shared_ptr<TService> FService;
    TUiServices FPrevious;
};

}  // namespace klv::test
