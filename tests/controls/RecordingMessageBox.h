#pragma once
// A message-box service that records what it was asked to show, put in place for one test.

#include "platform/ui/UiServices.h"

#include <QStringList>
#include <memory>

namespace klv::test {

class TRecordingMessageBox : public IMessageBox {
public:
    TModalResult MessageDlg(const TMessageRequest& request) override {
        Texts << request.Text;
        return ModalResultOf(TMsgDlgBtn::mbOK);
    }
    QStringList Texts;
};

class TRecordedMessages {
public:
    TRecordedMessages() : FBox(std::make_shared<TRecordingMessageBox>()) {
        TUiServices services = UiServices();
        services.MessageBox = FBox;
        FPrevious = SetUiServices(services);
    }
    ~TRecordedMessages() { SetUiServices(FPrevious); }
    const QStringList& Texts() const { return FBox->Texts; }

private:
    std::shared_ptr<TRecordingMessageBox> FBox;
    TUiServices FPrevious;
};

}  // namespace klv::test
