// The frame is our own rather than mingw-w64's __try1/__except1: on x86
// those push the registration behind the compiler's back, and on x64 they
// let execution land on a label the compiler does not know is reachable.
// Here x86 links a record into the thread's chain at fs:0 and comes back
// with a builtin longjmp after RtlUnwind has run the handlers of the frames
// in between; x64 is a function in assembly whose unwind data names
// __C_specific_handler with one scope, so the system's own unwind restores
// the frame.
#include "platform/guarded_call.h"

#include <windows.h>

#include <malloc.h>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// What GCC's unwinder raises to carry a C++ exception on x64: those belong
// to the C++ handlers around the call.
bool IsGccException(DWORD code) { return code == 0x20474343 || code == 0x21474343 || code == 0x22474343; }

void CaptureRegisters(const CONTEXT& context, Fault& fault) {
#ifdef _WIN64
    const Fault::Register registers[] = {
        {"rax", context.Rax}, {"rbx", context.Rbx}, {"rcx", context.Rcx}, {"rdx", context.Rdx},
        {"rsi", context.Rsi}, {"rdi", context.Rdi}, {"rbp", context.Rbp}, {"rsp", context.Rsp},
        {"r8", context.R8},   {"r9", context.R9},   {"r10", context.R10}, {"r11", context.R11},
        {"r12", context.R12}, {"r13", context.R13}, {"r14", context.R14}, {"r15", context.R15},
        {"rip", context.Rip}, {"eflags", context.EFlags},
    };
#else
    const Fault::Register registers[] = {
        {"eax", context.Eax}, {"ebx", context.Ebx}, {"ecx", context.Ecx}, {"edx", context.Edx},
        {"esi", context.Esi}, {"edi", context.Edi}, {"ebp", context.Ebp}, {"esp", context.Esp},
        {"eip", context.Eip}, {"eflags", context.EFlags},
    };
#endif
    static_assert(std::size(registers) <= Fault::kMaxRegisters);
    fault.registerCount = std::size(registers);
    std::copy(std::begin(registers), std::end(registers), fault.registers);
}

// The thread's information block by its self pointer: GCC 12 takes the
// inline NtCurrentTeb for an array read out of bounds.
const NT_TIB* ThreadBlock() {
    const NT_TIB* block;
#ifdef _WIN64
    asm("movq %%gs:0x30, %0" : "=r"(block));
#else
    asm("movl %%fs:0x18, %0" : "=r"(block));
#endif
    return block;
}

// The words from the stack pointer up, within the thread's stack: a pointer
// the fault left pointing elsewhere is not followed. The record itself lies
// on that stack, above the fault, and is passed over.
void CaptureStack(uintptr_t stackPointer, Fault& fault) {
    const NT_TIB* thread = ThreadBlock();
    const auto limit = reinterpret_cast<uintptr_t>(thread->StackLimit);
    const auto base = reinterpret_cast<uintptr_t>(thread->StackBase);
    const auto recordStart = reinterpret_cast<uintptr_t>(&fault);
    const auto recordEnd = recordStart + sizeof fault;
    fault.stackCount = 0;
    if (stackPointer < limit || stackPointer >= base) return;
    uintptr_t word = stackPointer & ~uintptr_t{sizeof(uintptr_t) - 1};
    while (word + sizeof(uintptr_t) <= base && fault.stackCount < Fault::kStackWords) {
        const bool inRecord = word + sizeof(uintptr_t) > recordStart && word < recordEnd;
        if (!inRecord) fault.stack[fault.stackCount++] = *reinterpret_cast<const uintptr_t*>(word);
        word += sizeof(uintptr_t);
    }
}

void Capture(const EXCEPTION_RECORD& record, const CONTEXT& context, Fault& fault) {
    fault.code = record.ExceptionCode;
    fault.address = record.ExceptionAddress;
    fault.parameterCount = std::min<size_t>(record.NumberParameters, Fault::kMaxParameters);
    std::copy_n(record.ExceptionInformation, fault.parameterCount, fault.parameters);
    CaptureRegisters(context, fault);
#ifdef _WIN64
    CaptureStack(context.Rsp, fault);
#else
    CaptureStack(context.Esp, fault);
#endif
}

// An overflow used the stack's guard page; without a new one the next
// overflow would end the process.
void AfterFault(const Fault& fault) {
    if (fault.code == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
}

}  // namespace

bool FaultsAreContained() { return true; }

}  // namespace platform

#ifdef _WIN64

// bool GuardedCallFrame(code, context, fault): the filter finds fault at
// 32 bytes above the frame's stack pointer, which is the establisher frame.
extern "C" bool GuardedCallFrame(void (*code)(void*), void* context, platform::Fault* fault);

extern "C" LONG GuardedCallFilter(EXCEPTION_POINTERS* pointers, void* establisherFrame) {
    if (platform::IsGccException(pointers->ExceptionRecord->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    auto* fault = *reinterpret_cast<platform::Fault**>(static_cast<char*>(establisherFrame) + 32);
    platform::Capture(*pointers->ExceptionRecord, *pointers->ContextRecord, *fault);
    return EXCEPTION_EXECUTE_HANDLER;
}

asm(R"(
    .text
    .p2align 4
    .globl GuardedCallFrame
    .def GuardedCallFrame; .scl 2; .type 32; .endef
    .seh_proc GuardedCallFrame
GuardedCallFrame:
    subq $56, %rsp
    .seh_stackalloc 56
    .seh_endprologue
    movq %r8, 32(%rsp)
    movq %rcx, %rax
    movq %rdx, %rcx
.Lguarded_begin:
    callq *%rax
    nop
.Lguarded_end:
    movl $1, %eax
    addq $56, %rsp
    retq
.Lguarded_fault:
    xorl %eax, %eax
    addq $56, %rsp
    retq
    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long 1
    .rva .Lguarded_begin, .Lguarded_end, GuardedCallFilter, .Lguarded_fault
    .text
    .seh_endproc
)");

namespace platform {

bool CallGuarded(void (*code)(void*), void* context, Fault& fault) {
    const bool returned = GuardedCallFrame(code, context, &fault);
    if (!returned) AfterFault(fault);
    return returned;
}

}  // namespace platform

#else

namespace platform {

namespace {

// A record on the thread's exception chain; the chain points at its start.
struct GuardRecord {
    GuardRecord* next;
    void* handler;
    Fault* fault;
    void* resume[5];
};

GuardRecord* ChainHead() {
    GuardRecord* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void SetChainHead(GuardRecord* head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }

EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT* context, void*) {
    if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0 ||
        IsGccException(record->ExceptionCode))
        return ExceptionContinueSearch;
    auto* guard = static_cast<GuardRecord*>(frame);
    Capture(*record, *context, *guard->fault);
    RtlUnwind(frame, nullptr, record, nullptr);
    __builtin_longjmp(guard->resume, 1);
}

}  // namespace

bool CallGuarded(void (*code)(void*), void* context, Fault& fault) {
    GuardRecord guard{ChainHead(), reinterpret_cast<void*>(&GuardHandler), &fault, {}};
    if (__builtin_setjmp(guard.resume) != 0) {
        // RtlUnwind left this record at the head of the chain.
        SetChainHead(guard.next);
        AfterFault(fault);
        return false;
    }
    SetChainHead(&guard);
    try {
        code(context);
    } catch (...) {
        // A C++ exception unwinds by DWARF tables, past the chain: the
        // record must not stay linked to a frame that is gone.
        SetChainHead(guard.next);
        throw;
    }
    SetChainHead(guard.next);
    return true;
}

}  // namespace platform

#endif
