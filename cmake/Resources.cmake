# Compiles a resource script with llvm-rc and embeds the .res in TARGET.
find_program(ZK_LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)
