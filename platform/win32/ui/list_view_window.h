// ListViewWindow: the one owner of a report-style list view's window. It mirrors the model's
// rows onto it in batches, answers the list view's requests for its texts from the model, hands
// the user's in-place rename to the model, and sizes the columns to their texts.
//
// The window keeps no texts of its own (LVS_OWNERDATA): it knows how many rows there are and
// asks for the text of each cell it draws or is asked for (LVN_GETDISPINFO). Mirroring 1,000
// rows is then one LVM_SETITEMCOUNT, not 9,000 messages. The model's changes are collected: the
// first change of a batch posts kFlushListMessage to the frame, whose window procedure hands it
// back (Flush), so that a handler that adds a thousand rows mirrors them once, when it is done.
//
// Its notifications come in the ANSI code page (the frame answers WM_NOTIFYFORMAT so), so that
// a label edited in place reaches the model as code-page bytes; the W forms are answered too.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/win32/unique_handle.h"

namespace marbloom::win32 {

// Posted to the frame by a list view's owner; WPARAM is the list view's control ID.
inline constexpr UINT kFlushListMessage = WM_APP + 1;

class ListViewWindow {
 public:
  // `window` shows `list`; `frame` receives the posted flush. `font` and `dpi` are the frame's,
  // which change when it moves to a screen of another DPI. Mirrors the columns and rows at once.
  ListViewWindow(ui::TListView& list, HWND window, HWND frame, const UniqueFont& font,
                 const int& dpi);
  ListViewWindow(const ListViewWindow&) = delete;
  ListViewWindow& operator=(const ListViewWindow&) = delete;

  // The model changed row `index`, or (-1) deleted rows, cleared them or added a column: the
  // window follows at the next flush.
  void Changed(int index);
  // Mirrors what changed since the last flush.
  void Flush();
  // The list view's requests and reports (texts, typing to find a row, an in-place rename)
  // answered; nothing for the notifications the frame handles itself.
  std::optional<LRESULT> OnNotify(NMHDR& header);
  // Sizes the columns to their texts again, in the frame's font and DPI as they are now.
  void SizeColumns();

 private:
  // Columns made again if their number changed, rows made again or only counted, columns sized.
  void MirrorNow();
  LRESULT AnswerTextRequest(LVITEMA& item);
  LRESULT AnswerTextRequest(LVITEMW& item) const;
  LRESULT FindRow(const NMLVFINDITEMW& find, const std::wstring& wanted) const;
  LRESULT TakeRename(int row, const char* ansi_text);
  int Scale(int layout_pixels) const;

  ui::TListView& list_;
  HWND window_;
  HWND frame_;
  const UniqueFont& font_;
  const int& dpi_;
  int columns_shown_ = 0;
  // What waits for the next flush: every row made again (deleted rows: the list starts again
  // without selection, at the top), or only the rows counted (rows added or changed leave the
  // selection and the scroll position alone).
  bool rebuild_rows_ = false;
  bool rows_changed_ = false;
  bool flush_posted_ = false;
  // While the owner changes the window itself, a rename that ends is not the user's.
  bool updating_ = false;
  // A cell's text handed to a list view that asked with too small a buffer; it reads it from
  // here, so it lives until the next request.
  std::string served_text_;
};

}  // namespace marbloom::win32
