// Renders message boxes of the program's fixed texts to PNG files under the build folder
// (message-gallery/), for people to look at. Nothing is compared; the test only checks that every
// picture was written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/win/WindowCapture.h"
#include "tests/ui/win/MessageDialogWatch.h"
#include "ui/msgbox/win/MessageDialogs.h"
#include "ui/msgbox/win/RichMessageBox.h"

namespace morvick::ui {
namespace {

// Each sample is shown through RichMessageBox with hooks that start the box hidden, keep it silent
// and, once it is created, save it to g_outputPath and post the command that closes it; g_saved
// tells whether that picture was written. g_outputPath and g_saved must be set before each box is
// shown, since the hook reads the one and sets the other. The hooks are copied first and put back
// after the rich boxes. Dialog 204 is then shown through CConfirmDlg, with a watch that saves its
// picture and presses OK.
std::wstring g_outputPath;
bool g_saved = false;

// Takes the box as it shows on screen, buttons included, then presses the first button that ends it.
void Capture(HWND box) {
  // The picture is taken before the box is told to close, and the box is closed even when the
  // capture fails.
  g_saved = test::CaptureWindowToPng(box, g_outputPath);
  // IDCANCEL is used when no child passes the test below.
  UINT end = IDCANCEL;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(GetDlgCtrlID(c));
    // Children with id 0, id 9 and the report, less and more buttons are passed over; the first
    // other id, in child order, is the command posted.
    if (id != 0 && id != 9 && id != kRmbIdReport && id != kRmbIdLess && id != kRmbIdMore) {
      end = id;
      break;
    }
  }
  // Posted, not sent, so the box handles the command from its own message loop after this hook has
  // returned.
  PostMessageW(box, WM_COMMAND, end, 0);
}

// The same with the details area open.
void CaptureExpanded(HWND box) {
  // Sent, so the details area is already open when Capture takes the picture.
  SendMessageW(box, WM_COMMAND, kRmbIdMore, 0);
  Capture(box);
}

// Returns TRUE without sounding anything, so no box beeps while the gallery runs.
BOOL WINAPI Silent(UINT) { return TRUE; }

// Once dialog 204 is up: takes it as it shows on screen (its shape included) and presses OK.
void CaptureMessageDialog(HWND w) {
  g_saved = test::CaptureWindowToPng(w, g_outputPath);
  PostMessageW(w, WM_COMMAND, IDOK, 0);
}

// One box to render; channelParams picks the plain grey background or the header, details and
// check-box layout.
struct Sample {
  const wchar_t* name;
  const wchar_t* text;
  UINT style;
  bool channelParams;
};

TEST(MessageGallery, RendersEveryFixedMessage) {
  // COM stays initialized for the whole test and is released at its end.
  CoInitialize(nullptr);
  const std::wstring folder = test::GalleryFolder("message");

  // The name goes through EscapeMessageText before it joins the sentence, so the picture shows how
  // a name with markup characters comes out.
  const std::wstring escapedName = EscapeMessageText(std::wstring(L"<b>report</b> & notes.txt"));
  const std::wstring errorCreating = L"Error creating file : " + escapedName + L".  Continue Recovery ? ";
  const Sample samples[] = {
      {L"mark-files-and-folders", L"Please mark the file(s) and folder(s) that you want to save\r\nby clicking on check box.", MB_ICONINFORMATION, true},
      {L"mark-files", L"Please mark the file(s) that you want to save\r\nby clicking on check box.", MB_ICONINFORMATION, true},
      {L"select-drive", L"Please select the drive that contain the lost data \r\nfrom the left panel and click [Next].", MB_ICONERROR, true},
      {L"corrupted-file", L"This file is highly corrupted or it is invalid file type.  Please select another file to recover.", MB_ICONERROR, true},
      {L"help-missing", L"Morvick.chm not found", MB_ICONERROR, true},
      {L"exit", L"Do you really want to exit ?", MB_YESNO | MB_ICONQUESTION, true},
      {L"stop-file-search", L"Do you want to stop file searching? This may result in incomplete \r\nrecovery and you will need to restart the process again.", MB_YESNO | MB_ICONQUESTION, true},
      {L"stop-partition-search", L"Do you want to stop partition searching ?", MB_YESNO | MB_ICONQUESTION, true},
      {L"error-creating-file", errorCreating.c_str(), MB_YESNO | MB_ICONERROR, true},
      {L"markup", L"<b>Bold</b>, <i>italic</i>, <font color=red>red</font>, a <a href=\"http://example.invalid\">link</a><hr><table border=1 cellpadding=3><tr><td>cell</td><td bgeffect=vgradient bgcolor=#ddeeff bgendcolor=#6688cc>gradient</td></tr></table>", MB_ICONINFORMATION, false},
      // A save's outcome with every reason line it can have, as the save dialog words them.
      {L"save-outcome-reasons", L"80 file(s) saved.\r\n6 of them damaged: parts that could not be read or found are zeros or left out.\r\n1 of them deleted files partly taken by a file in use: their bytes past that point may be another file's.\r\n4 file(s) could not be saved.\r\n2 of them are no longer on the disk as the recovery snapshot lists them: scan the image again to recover them.\r\n6 deleted file(s) had clusters that files written since now hold: those parts are zeros, and a file with none of its own left was not saved.\r\n3 deleted file(s) had clusters that a file written later, deleted too, holds, or that two deleted files name alike: those parts are left out or zeros, and a file with none of its own left was not saved.\r\nThe volume's cluster bitmap gave clusters of deleted files as in use that no file in use names: they were saved as the deleted files' own.\r\nThe volume's cluster bitmap could not be read: deleted files were saved from their clusters as they lie, which files written since may hold.", MB_ICONERROR, true},
      {L"every-button", L"Yes, no, to all and cancel.", MB_YESNOCANCEL | kRmbYesToAll | kRmbNoToAll | kRmbHelp | MB_ICONEXCLAMATION, false},
  };
  // This copy is put back once the rich boxes are done.
  RichMsgBoxHooks saved = CurrentRichMsgBoxHooks();
  CurrentRichMsgBoxHooks().created = Capture;
  CurrentRichMsgBoxHooks().startHidden = true;
  CurrentRichMsgBoxHooks().messageBeep = Silent;
  int written = 0;
  for (const Sample& s : samples) {
    g_outputPath = folder + L"\\" + s.name + L".png";
    // Cleared so that a picture from the sample before cannot count for this one.
    g_saved = false;
    RichMsgBoxParams p = DefaultRichMsgBoxParams();
    if (s.channelParams) {
      const COLORREF grey = RGB(0xF2, 0xF2, 0xF2);
      p.background = RichMsgBoxArea{0, 2, nullptr, 12, grey, grey, grey};
    } else {
      p.headerHeight = 1;
      p.headerText = L"<b>A header</b>";
      p.header = RichMsgBoxArea{1, 0, L"Details below", 1, RGB(255, 255, 255), RGB(255, 255, 255), RGB(200, 220, 255)};
      p.detailsText = L"More text in the details area.";
      // The check-box style is set here and also added to the style passed in the call below.
      p.style = s.style | kRmbCheckBox;
    }
    RichMessageBox(nullptr, s.text, L"Morvick", s.style | (s.channelParams ? 0 : kRmbCheckBox), &p);
    EXPECT_TRUE(g_saved) << "no picture for " << std::string(s.name, s.name + wcslen(s.name));
    // Each true adds 1; the total must equal the number of samples, 12.
    written += g_saved;
  }

  // Long details, open: they wrap inside the box's own width.
  g_outputPath = folder + L"\\long-details.png";
  g_saved = false;
  CurrentRichMsgBoxHooks().created = CaptureExpanded;
  RichMsgBoxParams details = DefaultRichMsgBoxParams();
  std::wstring sectors = L"Sectors that could not be read: ";
  // 40 sector numbers, from 1000 to 1000 + 37 * 39 = 2443, each followed by ", ", so the text is
  // long enough to wrap.
  for (int i = 0; i < 40; ++i) sectors += std::to_wstring(1000 + 37 * i) + L", ";
  // The pointer stays valid because sectors lives until after the call.
  details.detailsText = sectors.c_str();
  RichMessageBox(nullptr, L"Some files were saved with gaps.", L"Morvick", MB_OK | MB_ICONEXCLAMATION, &details);
  EXPECT_TRUE(g_saved) << "no picture of the long details";
  // Put back before dialog 204, so the template dialog runs without the rich-box hooks.
  CurrentRichMsgBoxHooks() = saved;
  EXPECT_EQ(written, static_cast<int>(sizeof(samples) / sizeof(samples[0])));

  // Dialog 204 itself, with the icon of each kind.
  const wchar_t* const kindNames[] = {L"information", L"error", L"question"};
  // kind runs from 1 to 3 and names its picture through kindNames[kind - 1].
  for (int kind = 1; kind <= 3; ++kind) {
    g_outputPath = folder + L"\\template-" + kindNames[kind - 1] + L".png";
    g_saved = false;
    g_strMessageText = L"Files Saved Successfully.";
    CConfirmDlg dlg;
    g_nMessageKind = kind;
    // Registered before DoModalTemplate, which blocks until the watch posts IDOK.
    test::WhenMessageDialogShown(CaptureMessageDialog);
    EXPECT_EQ(dlg.DoModalTemplate(), IDOK);
    EXPECT_TRUE(g_saved) << "no picture of dialog 204 for kind " << kind;
  }
  CoUninitialize();
}

}  // namespace
}  // namespace morvick::ui
