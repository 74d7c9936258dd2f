#pragma once
// Numbers of the messages the windows show, looked up with GetString (resources/Messages.h).

namespace klv::msg {

inline constexpr int kOk = 1103;      // "&OK"
inline constexpr int kCancel = 1104;  // "&Cancel"
inline constexpr int kFile = 1202;    // "File"
inline constexpr int kReportParameters = 1790;

}  // namespace klv::msg
