// The lesson's messages: the text of step n of the first story day over a short separator and
// an "ok" button. Return answers the message as its button does; the answer reaches the target
// with nReadId, which the play mode ignores: the lesson moves on by what the player does in the
// saloon, not by the message's closing.
//
//     getApp()->pushMode(newTutorialMessage(this, m_nTutorialStep, ID_MESSAGE_READ));
#ifndef DBD_PLAY_TUTORIALMESSAGE_H
#define DBD_PLAY_TUTORIALMESSAGE_H

class DlgMessage;
class ICallbackTarget;

// The steps of the lesson: "TutorialStep0" .. "TutorialStep7".
constexpr int TUTORIAL_MESSAGES = 8;

// A new message (pushed by the caller) with the text of "TutorialStep<nStep>".
DlgMessage* newTutorialMessage(ICallbackTarget* pTarget, int nStep, int nReadId);

#endif
