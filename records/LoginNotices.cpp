// The texts that tell the student and the teacher where the results of the
// student logged in go when the student list no longer shows them as at
// login (the decisions: LoginPlace.cpp).
#include "DataFiles.h"
#include "LoginPlace.h"
#include "Records.h"

#include "platform/Vb.h"
#include "presentation/ProgramState.h"

#include <string>

namespace geo {

// Record mode 3 keys a student by class and number; other modes key by number alone. For example,
// class 4 and number 17 give "class 4, number 17".
std::string numberWords() {
    return G.gRecordMode == 3 ? "class " + std::to_string(G.gClassNum) + ", number " + std::to_string(G.gStudentNum)
                              : "number " + std::to_string(G.gStudentNum);
}

// Each reason becomes a FileError::Failed result whose message names the full path of the list.
// UnclearAndNumberFree takes the text chosen by record mode after the switch.
platform::FileResult notListedMessage(const platform::RecordFile& file, const NotListed& notListed) {
    using Why = NotListed::Why;
    const std::string name = vb::RTrim(G.gStudentName);
    const std::string& holder = notListed.holder;
    // The shared opening of the unclear cases stops after "was ", and each case completes it:
    // "deleted or renamed", "taken out of the list by the school" or "deleted".
    const std::string since = "The list has been mended since " + name + " was last seen in it, and the program "
                              "cannot tell whether the mend took out a damaged record of " + name + " or " + name +
                              " was ";
    switch (notListed.why) {
        // This case and MendedAndNumberGiven differ only in whether a mend is said to have taken
        // the record out.
        case Why::DamagedAndNumberGiven:
            return {platform::FileError::Failed,
                    name + " is no longer in the student list under the number used at login (" + numberWords() +
                        "): the record of " + name + " in the list " + file.path() +
                        " was found damaged, and the list now gives that number to " + holder +
                        ", so the results cannot be filed under it."};
        case Why::Empty:
            return {platform::FileError::Failed, "The student list " + file.path() +
                                                     " holds no students just now, so it cannot show that " + name +
                                                     " is still listed."};
        case Why::MendedAndNumberGiven:
            return {platform::FileError::Failed,
                    name + " is no longer in the student list under the number used at login (" + numberWords() +
                        "): the record of " + name + " in the list " + file.path() +
                        " was found damaged and taken out by a mend, and the list now gives that number to " +
                        holder + ", so the results cannot be filed under it."};
        case Why::UnclearAndNumberGiven:
            return {platform::FileError::Failed,
                    name + " is no longer in the student list under the number used at login (" + numberWords() +
                        "): the list " + file.path() + " now gives that number to " + holder + ". " + since +
                        "deleted or renamed before it; either way the results cannot be filed under that number."};
        // Neither the number nor the path is named here.
        case Why::Left:
            return {platform::FileError::Failed,
                    name + " is no longer in the student list under the number used at login: "
                    "the student has been deleted or renamed since."};
        // A free number lets the results be kept, so the texts below describe how they are saved
        // at the end.
        case Why::UnclearAndNumberFree:
            break;
    }
    // In mode 3 the school keeps the list, so the text asks the school; in other modes the program
    // lists the student again itself at the end.
    if (G.gRecordMode == 3)
        return {platform::FileError::Failed,
                name + " is no longer in the student list " + file.path() + ", and nobody is listed under the class "
                "and number used at login (" + numberWords() + "). " + since + "taken out of the list by the "
                "school before it. The results are kept, and are saved under that class and number when the "
                "program ends, unless the school lists " + name + " again under them before then. A student whom "
                "the school lists under that class and number before then keeps them from being saved: to keep "
                "them, let the school give that class and number to nobody else."};
    return {platform::FileError::Failed,
            name + " is no longer in the student list " + file.path() + ", and nobody is listed under the number "
            "used at login (" + numberWords() + "). " + since + "deleted before it. The results are kept; when the "
            "program ends, " + name + " is listed again under that number and they are saved under it. A student "
            "added to the list before then may be given that number, which keeps them from being saved: to keep "
            "them, add no student until then."};
}

platform::FileResult beingChanged(const platform::RecordFile& file) {
    return {platform::FileError::Failed,
            "The student list " + file.path() + " was being changed by another program at that moment."};
}

// Only the file name is given here, where the other messages give the full path.
std::string waitingForListText(const platform::RecordFile& file) {
    return "Waiting for the student list " + file.fileName() + " to show " + vb::RTrim(G.gStudentName) +
           ", as another program may be changing it...";
}

// Returns empty unless the mode is 2 or 3 and the login place was taken out. The text then depends
// on place.unsure, then place.numberWasAnothers, then the mode.
std::string FiledUnderNumberNotice() {
    const auto& place = G.gPlaceInList;
    if ((G.gRecordMode != 2 && G.gRecordMode != 3) || !place.takenOut) return {};
    const std::string name = vb::RTrim(G.gStudentName), path = loginStudentFile().path();
    const std::string number = std::to_string(G.gStudentNum), cls = std::to_string(G.gClassNum);
    // The school lists a network student with its own tool: what to give them.
    const std::string schoolLists = "school lists " + name + " again with the tool that writes the network "
                                    "student list: the name " + name + ", class " + cls + ", student number " +
                                    number + ", and a password of its choosing. ";
    // Results under the number may be another student's: they stay without a name.
    const std::string keyWords = G.gRecordMode == 3 ? "class and number" : "number";
    // The tail used when another student may hold the number: in mode 3 it advises against listing
    // the student again, and in mode 2 it states that the student is not listed again.
    const std::string notAgain = ", and are shown without a name: since " + name + " was last seen in the list, "
                                 "another student may have been listed under that " + keyWords + ", whose results "
                                 "may be saved under it too, so " + name +
                                 (G.gRecordMode == 3 ? " should not be listed again under it with the school's "
                                                       "tool, which "
                                                     : " is not listed again under it, which ") +
                                 "would show them as " + name + "'s.";
    // Unsure: the program cannot tell a mend's removal from a deletion.
    if (place.unsure) {
        const std::string said = name + " is no longer in the student list " + path + ", and nobody is listed "
                                 "under the " + (G.gRecordMode == 3 ? "class and number" : "number") + " used at "
                                 "login (" + numberWords() + "). The list has been mended since " + name + " was "
                                 "last seen in it, and the program cannot tell whether the mend took out a damaged "
                                 "record of " + name + " or " + name + " was ";
        if (place.numberWasAnothers)
            return said + (G.gRecordMode == 3 ? "taken out of the list by the school" : "deleted") +
                   " before it. So that the results of this session are not lost, they are saved in the records "
                   "file under that " + keyWords + notAgain;
        if (G.gRecordMode == 3)
            return said + "taken out of the list by the school before it. So that the results of this session are "
                          "not lost, they are saved in the records file under that class and number, and are shown "
                          "without a name until " + name + " is listed under them again. If the mend took the "
                          "record out, the " + schoolLists + "If the school took " + name + " out of the list, it "
                          "should give that class and number to no other student: they would be shown these "
                          "results as their own.";
        // Mode 2 with a free number: the student was listed again, and deleting them again erases
        // these results.
        return said + "deleted before it. So that the results of this session are not lost, " + name + " has been "
                      "listed again under number " + number + ", and they are saved under it. If " + name +
               " was meant to leave the list, delete " + name + " again with \"Delete a Student\" in the student "
               "roster, which erases these results with the student.";
    }
    // Sure: the record was found damaged and then removed by a mend.
    const std::string said = "The record of " + name + " in the student list " + path +
                             " was found damaged, and has since been taken out of the list (as the mend of a "
                             "damaged list does). ";
    if (place.numberWasAnothers)
        return said + "The results of this session are saved under the " +
               (G.gRecordMode == 3 ? "class and student number" : "student number") + " of " + name + " (" +
               numberWords() + "), with the earlier results kept under " + (G.gRecordMode == 3 ? "them" : "it") +
               notAgain;
    if (G.gRecordMode == 3)
        return said + "The results of this session are saved in the records file under the class and student "
                      "number of " + name + " (" + numberWords() + "), with the earlier results kept under them, "
                      "and are shown without a name until " + name + " is listed again under them. " +
               "The " + schoolLists + "Give no other student that class and number: they would be shown these results as "
                             "their own.";
    // Mode 2 with the number free: the earlier and new results share the number under the same
    // name.
    return said + name + " has been listed again under the same student number, " + number + ", and the results of "
           "this session are saved under it, with the earlier results of " + name + ".";
}

// Warns in advance what a later mend would do. Returns empty unless the mode is 2 or 3, the record
// is damaged and the student has not left.
std::string RunKeptThroughAMendNotice() {
    const auto& place = G.gPlaceInList;
    if ((G.gRecordMode != 2 && G.gRecordMode != 3) || !place.damaged || place.left) return {};
    const std::string name = vb::RTrim(G.gStudentName);
    const std::string said = "The record of " + name + " may be one of the damaged records of the student list. If "
                             "a mend takes it out, ";
    // If another student holds the number, the results are saved without a name, or are lost if
    // someone is listed under it first.
    if (place.numberWasAnothers) {
        const std::string key = G.gRecordMode == 3 ? "class and number" : "number";
        return said + "the results of this session are saved under the " + key + " of " + name + " (" +
               numberWords() + ") at the next save or when the program ends, without a name: since " + name +
               " was last seen in the list, another student has been listed under that " + key + ". A student "
               "listed under it then keeps them from being saved, and they are lost.";
    }
    if (G.gRecordMode == 3)
        return said + "the results of this session are saved under the class and student number of " + name +
               " (" + numberWords() +
               ") at the next save or when the program ends. A student whom the school lists under that class and "
               "number before then keeps them from being saved, and they are lost: to keep them, let the school give "
               "that class and number to nobody until then.";
    // Mode 2: the program lists the student again itself, as FiledUnderNumberNotice describes
    // after the fact.
    return said + name + " is listed again under the same student number, " + std::to_string(G.gStudentNum) +
           ", at the next save or when the program ends, and the results of this session are saved under it. A "
           "student added to the list before then may be given that "
           "number, which keeps them from being saved, and they are lost: to keep them, add no student until then.";
}

}  // namespace geo
