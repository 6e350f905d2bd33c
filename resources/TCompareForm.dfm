object CompareForm: TCompareForm
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Compare Signals '
  ClientHeight = 207
  ClientWidth = 349
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 333
    Height = 191
    Color = clSilver
    object OperationsGroup: TGroupBox
      Left = 8
      Top = 8
      Width = 153
      Height = 121
      Caption = 'Operations'
      object A_GT_B_CKBOX: TCheckBox
        Left = 16
        Top = 24
        Width = 120
        Height = 17
        Caption = 'A >= B'
        Checked = True
        OnClick = A_GT_B_CKBOXClick
      end
      object A_LT_B_CKBOX: TCheckBox
        Left = 16
        Top = 56
        Width = 120
        Height = 17
        Caption = 'A <=  B'
        OnClick = A_LT_B_CKBOXClick
      end
      object A_EQ_B_CKBOX: TCheckBox
        Left = 16
        Top = 88
        Width = 120
        Height = 17
        Caption = 'A = B'
        OnClick = A_EQ_B_CKBOXClick
      end
    end
    object OutputGroup: TGroupBox
      Left = 172
      Top = 8
      Width = 153
      Height = 121
      Caption = 'Output'
      object CompareOutputMemo: TMemo
        Left = 16
        Top = 40
        Width = 65
        Height = 25
        Alignment = taCenter
        ReadOnly = True
        WantReturns = False
      end
      object CompareGainUpDn: TUpDown
        Left = 82
        Top = 40
        Width = 17
        Height = 25
        Min = 1
        Max = 100
        Position = 1
        Increment = 5
        Wrap = False
        OnClick = CompareGainUpDnClick
      end
      object UnitLabel: TLabel
        Left = 108
        Top = 44
        Caption = 'uv'
      end
    end
  end
end
