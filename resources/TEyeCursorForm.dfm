object EyeCursorForm: TEyeCursorForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EyeCursor'
  ClientHeight = 129
  ClientWidth = 192
  Color = clSilver
  FormStyle = fsStayOnTop
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = False
  OnClose = FormClose
  OnShow = FormShow
  object StartCursorBtn: TButton
    Left = 4
    Top = 4
    Width = 56
    Height = 24
    Caption = 'START'
    Font.Color = clBlue
    Font.Style = [fsBold]
    OnClick = StartCursorBtnClick
  end
  object StopCursorBtn: TButton
    Left = 4
    Top = 32
    Width = 56
    Height = 24
    Caption = 'STOP'
    Font.Color = clRed
    Font.Style = [fsBold]
    OnClick = StopCursorBtnClick
  end
  object AbRunLED: TAbLED
    Left = 4
    Top = 62
    Width = 56
    Height = 16
    Caption = 'Run'
    ColorOn = clRed
    ColorOff = clGray
  end
  object AbUpLED: TAbLED
    Left = 120
    Top = 8
    Width = 16
    Height = 16
    Shape = lsArrowUp
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbDownLED: TAbLED
    Left = 120
    Top = 44
    Width = 16
    Height = 16
    Shape = lsArrowDown
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbLeftLED: TAbLED
    Left = 102
    Top = 26
    Width = 16
    Height = 16
    Shape = lsArrowLeft
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbRightLED: TAbLED
    Left = 138
    Top = 26
    Width = 16
    Height = 16
    Shape = lsArrowRight
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbClickLED: TAbLED
    Left = 120
    Top = 26
    Width = 16
    Height = 16
    ColorOn = clRed
    ColorOff = clSkyBlue
  end
  object UpDnPanel: TPanel
    Left = 66
    Top = 66
    Width = 60
    Height = 20
    Caption = 'READY'
    Color = clSkyBlue
    Font.Color = clYellow
    Font.Style = [fsBold]
  end
  object LRPanel: TPanel
    Left = 130
    Top = 66
    Width = 60
    Height = 20
    Caption = 'READY'
    Color = clSkyBlue
    Font.Color = clYellow
    Font.Style = [fsBold]
  end
  object SenLabel: TLabel
    Left = 4
    Top = 88
    Width = 60
    Height = 13
    Caption = 'Sensitivity'
  end
  object Eye_Sen_Memo: TMemo
    Left = 4
    Top = 102
    Width = 38
    Height = 21
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Lines.Strings = (
      '1')
  end
  object Eye_Cursor_Sens_UpDown: TUpDown
    Left = 42
    Top = 102
    Width = 16
    Height = 21
    Min = 1
    Max = 25
    Position = 1
    OnClick = Eye_Cursor_Sens_UpDownClick
  end
  object SpeedLabel: TLabel
    Left = 66
    Top = 88
    Width = 60
    Height = 13
    Caption = 'Speed'
  end
  object Eye_Speed_Memo: TMemo
    Left = 66
    Top = 102
    Width = 38
    Height = 21
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Lines.Strings = (
      '1')
  end
  object EyeCurSpeed_UpDown: TUpDown
    Left = 104
    Top = 102
    Width = 16
    Height = 21
    Min = 1
    Max = 10
    Position = 1
    OnClick = EyeCurSpeed_UpDownClick
  end
  object UpDnTimer: TTimer
    Enabled = False
    OnTimer = UpDnTimerTimer
  end
  object LR_Timer: TTimer
    Enabled = False
    OnTimer = LR_TimerTimer
  end
  object ClickTimer: TTimer
    Enabled = False
    Interval = 2000
    OnTimer = ClickTimerTimer
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
    object Mouse1: TMenuItem
      Caption = 'Mouse'
      object Immediate1: TMenuItem
        Caption = 'Immediate Click'
        OnClick = Immediate1Click
      end
      object TimeDelay1: TMenuItem
        Caption = 'Time Delay'
        object N05Sec: TMenuItem
          Caption = '0.5 Second'
          OnClick = N05SecClick
        end
        object N10Sec: TMenuItem
          Caption = '1.0 Second'
          OnClick = N10SecClick
        end
        object N15Sec: TMenuItem
          Caption = '1.5 Seconds'
          OnClick = N15SecClick
        end
        object N20Sec: TMenuItem
          Caption = '2.0 Seconds'
          Checked = True
          OnClick = N20SecClick
        end
        object N25Sec: TMenuItem
          Caption = '2.5 Seconds'
          OnClick = N25SecClick
        end
        object N30Sec: TMenuItem
          Caption = '3.0 Seconds'
          OnClick = N30SecClick
        end
        object N35Sec: TMenuItem
          Caption = '3.5 Seconds'
          OnClick = N35SecClick
        end
        object N40Sec: TMenuItem
          Caption = '4.0 Seconds'
          OnClick = N40SecClick
        end
        object N45Sec: TMenuItem
          Caption = '4.5 Seconds'
          OnClick = N45SecClick
        end
        object N50Sec: TMenuItem
          Caption = '5.0 Seconds'
          OnClick = N50SecClick
        end
      end
    end
  end
end
