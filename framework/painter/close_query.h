// How a painter is asked whether it may close: for the close itself (WM_CLOSE, when the painter
// then does what closing takes, such as telling its caller), and without the question to save
// changes (the person already answered the host's).
#pragma once

struct CloseQuery {
    bool closing = false;
    bool noPrompt = false;
};
