// The window plan: creation order, hosts, first focus, scaling and automatic scroll bars.
#include "platform/ui/window_plan.h"

#include <algorithm>
#include <cstdlib>

#include "platform/short_sort.h"

namespace marbloom::ui {
namespace {

// The children of a container in tab order; those without a place in it (-1) follow in member
// order.
std::vector<TControl*> InTabOrder(const TWinControl& container) {
  std::vector<TControl*> ordered = container.Controls();
  StableSortShortList(ordered, [](const TControl* a, const TControl* b) {
    const bool a_placed = a->TabOrder() >= 0;
    const bool b_placed = b->TabOrder() >= 0;
    if (a_placed != b_placed) return a_placed;
    return a_placed && a->TabOrder() < b->TabOrder();
  });
  return ordered;
}

// The siblings on one host in the model's tab order, group boxes flattened (each after its own
// controls) and each page control followed by its sheets.
void Flatten(const TWinControl& container, TWinControl* host, std::vector<WindowSlot>* run) {
  for (TControl* control : InTabOrder(container)) {
    const WindowSlot slot{control, host};
    if (control->Kind() == ControlKind::kGroupBox) {
      Flatten(static_cast<const TWinControl&>(*control), host, run);
      run->push_back(slot);
    } else if (control->Kind() == ControlKind::kPageControl) {
      run->push_back(slot);
      for (TTabSheet* sheet : static_cast<const TPageControl&>(*control).Pages()) {
        run->push_back({sheet, host});
      }
    } else {
      run->push_back(slot);
    }
  }
}

void PlanHost(TWinControl& host, std::vector<WindowSlot>* plan) {
  std::vector<WindowSlot> run;
  Flatten(host, &host, &run);
  // Rotate so that the (first) page control comes last: its sheets then lie above it, and the
  // cycle of tab stops is unchanged.
  const auto page_control = std::find_if(run.begin(), run.end(), [](const WindowSlot& slot) {
    return slot.control->Kind() == ControlKind::kPageControl;
  });
  if (page_control != run.end()) std::rotate(run.begin(), page_control + 1, run.end());
  plan->insert(plan->end(), run.begin(), run.end());
  for (const WindowSlot& slot : run) {
    if (slot.control->Kind() == ControlKind::kTabSheet) {
      PlanHost(static_cast<TWinControl&>(*slot.control), plan);
    }
  }
}

TControl* FirstIn(const TWinControl& container) {
  for (TControl* control : InTabOrder(container)) {
    if (!control->Visible() || !control->Enabled()) continue;
    if (control->TabStop() && control->Kind() != ControlKind::kForm) return control;
    if (control->Kind() == ControlKind::kPageControl) {
      TTabSheet* page = static_cast<TPageControl*>(control)->ActivePage();
      if (page && page->Visible() && page->Enabled()) {
        if (TControl* found = FirstIn(*page)) return found;
      }
    } else if (control->Kind() == ControlKind::kGroupBox ||
               control->Kind() == ControlKind::kTabSheet) {
      if (TControl* found = FirstIn(static_cast<const TWinControl&>(*control))) return found;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<WindowSlot> PlanWindows(const TForm& form) {
  std::vector<WindowSlot> plan;
  PlanHost(const_cast<TForm&>(form), &plan);
  return plan;
}

TControl* FirstInTabOrder(const TForm& form) { return FirstIn(form); }

Bounds BoundsInHost(const TControl& control) {
  Bounds bounds = control.GetBounds();
  for (const TControl* up = control.Parent(); up && up->Kind() == ControlKind::kGroupBox;
       up = up->Parent()) {
    bounds.left += up->GetBounds().left;
    bounds.top += up->GetBounds().top;
  }
  return bounds;
}

bool ShownOnScreen(const TControl& control) {
  for (const TControl* up = &control; up && up->Kind() != ControlKind::kForm; up = up->Parent()) {
    if (!up->Visible()) return false;
    if (up->Kind() == ControlKind::kTabSheet &&
        static_cast<const TPageControl*>(up->Parent())->ActivePage() != up) {
      return false;
    }
  }
  return true;
}

bool EnabledOnScreen(const TControl& control) {
  for (const TControl* up = &control; up && up->Kind() != ControlKind::kForm; up = up->Parent()) {
    if (!up->Enabled()) return false;
  }
  return true;
}

int ScaleToDpi(int layout_pixels, int dpi) {
  const long long product = static_cast<long long>(layout_pixels) * dpi;
  const long long half = product >= 0 ? 48 : -48;
  return static_cast<int>((product + half) / 96);
}

ScrollPlan PlanAutoScroll(int content_right, int content_bottom, int client_width,
                          int client_height, int bar_width, int bar_height) {
  ScrollPlan plan;
  plan.page_width = client_width;
  plan.page_height = client_height;
  // Each bar can only make the other one necessary, so two rounds settle it.
  for (int round = 0; round < 2; ++round) {
    if (!plan.horizontal && content_right > plan.page_width) {
      plan.horizontal = true;
      plan.page_height = client_height - bar_height;
    }
    if (!plan.vertical && content_bottom > plan.page_height) {
      plan.vertical = true;
      plan.page_width = client_width - bar_width;
    }
  }
  plan.page_width = std::max(plan.page_width, 0);
  plan.page_height = std::max(plan.page_height, 0);
  return plan;
}

}  // namespace marbloom::ui
