#pragma once

// The buttons of the standard information dialog.
enum class ConfirmAlertType : int {
    Close = 1,       // "CLOSE" (number 0)
    CloseAndOk = 2,  // "CLOSE" (number 0) and "OK" (number 1)
};
