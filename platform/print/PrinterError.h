#pragma once
// Exceptions of the printer layer. EPrinter covers every failure of a printer query or a print
// job; ENoPrinter is the one a caller may want to tell apart: no printer is listed at all (the
// virtual printer hidden and no system queue), so no query can be answered.

#include "platform/core/Exception.h"

namespace klv {

KLV_DECLARE_EXCEPTION(EPrinter, Exception);
KLV_DECLARE_EXCEPTION(ENoPrinter, EPrinter);

}  // namespace klv
