/*
 * Buttons turn into results through a constant table indexed by the enumerator's value, so a new
 * button needs its result at the same position.
 */
#include "platform/ui/MessageBox.h"

#include <array>

namespace klv {

TModalResult ModalResultOf(TMsgDlgBtn button) {
    using R = TModalResult;
    // Indexed by TMsgDlgBtn.
    static constexpr std::array kResults{R::mrYes,     R::mrNo,      R::mrOk,     R::mrCancel,
                                         R::mrAbort,   R::mrRetry,   R::mrIgnore, R::mrAll,
                                         R::mrNoToAll, R::mrYesToAll};
    return kResults[size_t(button)];
}

}  // namespace klv
