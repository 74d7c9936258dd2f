#pragma once
// A parameter prompt without a window: it answers OK with the values the rows already hold,
// replaced by the answers it was given (for instance from a command line), matched by parameter
// name or display label without regard to case. An answer is text: for a check box one of
// true/false, yes/no, on/off, 1/0; for a list one of its items. An answer that does not fit its
// row raises EConvertError naming the parameter, and nothing is changed.

#include "platform/ui/ParameterPrompt.h"

#include <QMap>

namespace klv {

class THeadlessParameterPrompt : public IParameterPrompt {
public:
    explicit THeadlessParameterPrompt(QMap<QString, QString> answers = {}, bool accept = true);

    bool Execute(TPromptRequest& request) override;

private:
    QMap<QString, QString> FAnswers;  // keys in upper case
    bool FAccept;
};

}  // namespace klv
