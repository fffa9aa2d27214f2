# The product's release facts, written once. The build writes from them what the rest reads:
# generated/product.h (the resource scripts and the C++), generated/app.manifest, and the
# release facts that tools/package reads (app/release_facts.cpp).
set(ORVEL_PRODUCT Orvel-1)
set(ORVEL_VERSION 1.0.0)
# Fixed for the product's whole life: every version's installer replaces the one before.
set(ORVEL_UPGRADE_CODE "{DA0E32F4-2BAF-4DF2-9F82-E24BB223B915}")

# Per tool, in the order of the tool digit: the key, the program (its file name without .exe,
# which is also its main window's class) and the English description of its version block.
set(ORVEL_TOOLS stock payments plan)
set(ORVEL_PROGRAM_NAMES OrvelStockPy OrvelPaymentsPy OrvelPlanPy)
set(ORVEL_DESCRIPTIONS "Inventory and purchasing" "Payment reconciliation" "Project planner")
