#pragma once

class ProgramState;

// Opens the support mail in the user's mail program (Outlook when the user
// chose it and it is there). Where no mail program can be started, a message
// gives the support address and puts it on the clipboard, so that the user
// can write from any mail program.
void sendSupportMail(const ProgramState& state);
