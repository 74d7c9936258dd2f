#pragma once
// A message-box service that answers every question with one button and counts the questions,
// put in place for the lifetime of the object.

#include "platform/ui/UiServices.h"

#include <memory>

namespace klv::test {

class TAnsweredQuestions {
public:
    explicit TAnsweredQuestions(TMsgDlgBtn answer) : FBox(std::make_shared<TBox>(answer)) {
        TUiServices services = UiServices();
        services.MessageBox = FBox;
        FPrevious = SetUiServices(services);
    }
    ~TAnsweredQuestions() { SetUiServices(FPrevious); }
    int Asked() const { return FBox->Asked; }

private:
    struct TBox : IMessageBox {
        explicit TBox(TMsgDlgBtn answer) : Answer(answer) {}
        TModalResult MessageDlg(const TMessageRequest&) override {
            ++Asked;
            return ModalResultOf(Answer);
        }
        TMsgDlgBtn Answer;
        int Asked = 0;
    };
    std::shared_ptr<TBox> FBox;
    TUiServices FPrevious;
};

}  // namespace klv::test
